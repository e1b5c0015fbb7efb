#include "statements/ports_analog/comparator_diagram.h"

#include <array>

namespace trell {

namespace {

using Shape = DiagramElement::Shape;
using C = DiagramColour;

// Builds the display list; every position is a fraction of the picture.
class Painter {
public:
    Painter(int w, int h) : W(w), H(h) {
        y11 = 0.2 * H + 0.333 * 0.2 * H;
        y12 = 0.2 * H + 0.666 * 0.2 * H;
        y21 = 0.6 * H + 0.333 * 0.2 * H;
        y22 = 0.6 * H + 0.666 * 0.2 * H;
        g1 = y12 + 0.1 * H;
        g2 = y22 + 0.1 * H;
    }

    const double W, H;
    double y11, y12, y21, y22, g1, g2;
    std::vector<DiagramElement> out;

    void line(double x1, double y1, double x2, double y2, C colour, const std::string& part) {
        DiagramElement e;
        e.shape = Shape::Line;
        e.colour = colour;
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        e.part = part;
        out.push_back(e);
    }
    void dot(double x, double y, int width, const std::string& part) {
        DiagramElement e;
        e.shape = Shape::Dot;
        e.x1 = e.x2 = x;
        e.y1 = e.y2 = y;
        e.width = width;
        e.part = part;
        out.push_back(e);
    }
    void circle(double x, double y, double r, const std::string& part) {
        DiagramElement e;
        e.shape = Shape::Circle;
        e.x1 = e.x2 = x;
        e.y1 = e.y2 = y;
        e.radius = r;
        e.part = part;
        out.push_back(e);
    }
    void text(double x, double y, const std::string& t, const std::string& part) {
        DiagramElement e;
        e.shape = Shape::Text;
        e.colour = C::Cyan;
        e.x1 = e.x2 = x;
        e.y1 = e.y2 = y;
        e.text = t;
        e.part = part;
        out.push_back(e);
    }

    // The level of an input by its name.
    double level(const std::string& name) const {
        if (name == "y11") return y11;
        if (name == "y12") return y12;
        if (name == "y21") return y21;
        if (name == "y22") return y22;
        if (name == "g1") return g1;
        return g2;
    }

    void wire(const std::string& y) { line(0.1 * W, level(y), 0.5 * W, level(y), C::Green, "wire " + y); }
    void stub(const std::string& y, C colour = C::Green) {
        line(0.1 * W, level(y), 0.2 * W, level(y), colour, "stub " + y);
    }
    void branch(const std::string& y) { line(0.3 * W, level(y), 0.5 * W, level(y), C::Green, "branch " + y); }
    void column(const std::string& from, const std::string& to) {
        line(0.3 * W, level(from), 0.3 * W, level(to), C::Green, "column " + from + "-" + to);
    }
    void ground(const std::string& g) {
        const double y = level(g);
        const std::string part = "ground " + g;
        line(0.3 * W - 0.035 * W, y, 0.3 * W + 0.035 * W, y, C::Green, part);
        line(0.3 * W - 0.018 * W, y + 0.02 * H, 0.3 * W + 0.018 * W, y + 0.02 * H, C::Green, part);
        line(0.3 * W - 0.005 * W, y + 0.035 * H, 0.3 * W + 0.005 * W, y + 0.035 * H, C::Green, part);
    }
    // A junction dot at column x (0.2, 0.3 or 0.8 of the width) and a level.
    void junction(double xFraction, double y, const std::string& where) { dot(xFraction * W, y, 3, "dot " + where); }
    void contact(double y, const std::string& part) {
        line(0.05 * W, y, 0.15 * W, y, C::Green, part);
        dot(0.15 * W, y, 2, part);
    }
    void contacts(int comparator) {
        const double y = comparator == 1 ? y11 : y21;
        const std::string n = std::to_string(comparator);
        contact(y - 0.03 * H, "contact " + n + " top");
        contact(y + 0.03 * H, "contact " + n + " bottom");
    }
    void lever(int comparator, bool top) {
        const double y = comparator == 1 ? y11 : y21;
        line(0.2 * W, y, 0.14 * W, top ? y - 0.05 * H : y + 0.05 * H, C::Cyan, "lever " + std::to_string(comparator));
    }
};

struct PinNames {
    std::array<double, 8> at;  // RA0, RA3, RA1, RA2: x, y as fractions
};

}  // namespace

const std::vector<std::string>& ComparatorModeCaptions() {
    static const std::vector<std::string> captions = {
        "Reset",          "Off", "Two independent", "Four inputs multiplexed", "Two common reference",
        "Two common ref/output", "One independent", "Three inputs multiplexed"};
    return captions;
}

std::vector<DiagramElement> ComparatorDiagram(const ComparatorDiagramChoices& choices, int w, int h) {
    Painter p(w, h);
    const double W = p.W, H = p.H;
    const int mode = choices.mode;

    // Inverted outputs: a bubble at the tip and a line from it.
    const bool inverted[2] = {choices.c1Inverted, choices.c2Inverted};
    for (int c = 0; c < 2; ++c) {
        if (!inverted[c]) continue;
        const double tipY = c == 0 ? 0.3 * H : 0.7 * H;
        const std::string n = std::to_string(c + 1);
        p.circle(0.7 * W + 0.015 * W, tipY, 0.015 * W, "bubble " + n);
        p.line(0.715 * W, tipY, 0.715 * W + 0.1 * W, tipY, C::Green, "output " + n);
    }

    // The comparators, their plain outputs and the input signs.
    for (int c = 0; c < 2; ++c) {
        const double top = c == 0 ? 0.2 * H : 0.6 * H;
        const double tipY = top + 0.1 * H;
        const std::string n = std::to_string(c + 1);
        p.line(0.5 * W, top, 0.7 * W, tipY, C::Green, "triangle " + n);
        p.line(0.5 * W, top + 0.2 * H, 0.7 * W, tipY, C::Green, "triangle " + n);
        p.line(0.5 * W, top, 0.5 * W, top + 0.2 * H, C::Green, "triangle " + n);
    }
    for (int c = 0; c < 2; ++c) {
        if (inverted[c]) continue;
        const double tipY = c == 0 ? 0.3 * H : 0.7 * H;
        p.line(0.7 * W, tipY, 0.8 * W, tipY, C::Green, "output " + std::to_string(c + 1));
    }
    p.text(0.52 * W, p.y11 - 0.04 * H, "_", "sign - 1");
    p.text(0.52 * W, p.y12 - 0.02 * H, "+", "sign + 1");
    p.text(0.52 * W, p.y21 - 0.04 * H, "_", "sign - 2");
    p.text(0.52 * W, p.y22 - 0.02 * H, "+", "sign + 2");

    // The pin names of the mode.
    PinNames names{{0.1, 0.2, 0.1, 0.35, 0.1, 0.6, 0.1, 0.75}};
    if (mode == 4) names = {{0.05, 0.15, 0.05, 0.33, 0.05, 0.55, 0.05, 0.73}};
    if (mode == 8) names = {{0.05, 0.15, 0.05, 0.33, 0.1, 0.6, 0.1, 0.75}};
    const char* const pins[4] = {"RA0", "RA3", "RA1", "RA2"};
    for (int i = 0; i < 4; ++i)
        p.text(names.at[2 * i] * W, names.at[2 * i + 1] * H, pins[i], std::string("pin ") + pins[i]);
    if (mode == 4) p.text(0.63 * W, 0.87 * H, "Vref", "pin Vref");
    if (mode == 6) {
        p.text(0.05 * W, 0.83 * H, "RA4", "pin RA4");
        p.text(0.3 * W, 0.83 * H, "Open Drain", "pin Open Drain");
    }

    // DrawPinLabels: the analog or digital marks and the output names.
    struct Labels {
        const char* marks[4];
        const char* outputs[2];
    };
    static const Labels kLabels[8] = {
        {{"A", "A", "A", "A"}, {"Off", "Off"}},     {{"D", "D", "D", "D"}, {"Off", "Off"}},
        {{"A", "A", "A", "A"}, {"C1out", "C2out"}}, {{"A", "A", "A", "A"}, {"C1out", "C2out"}},
        {{"A", "D", "A", "A"}, {"C1out", "C2out"}}, {{"A", "D", "A", "A"}, {"C1out", "C2out"}},
        {{"D", "D", "A", "A"}, {"Off", "C2out"}},   {{"A", "A", "A", "A"}, {"C1out", "C2out"}},
    };
    if (mode < 1 || mode > 8) return p.out;
    const Labels& l = kLabels[mode - 1];
    const double markY[4] = {0.2 * H + 0.03 * 0.2 * H, 0.2 * H + 0.7 * 0.2 * H, 0.6 * H + 0.03 * 0.2 * H,
                             0.6 * H + 0.7 * 0.2 * H};
    for (int i = 0; i < 4; ++i) p.text(0.33 * W, markY[i], l.marks[i], std::string("mark ") + pins[i]);
    p.text(0.85 * W, 0.2 * H + 0.4 * 0.2 * H, l.outputs[0], "name output 1");
    p.text(0.85 * W, 0.6 * H + 0.4 * 0.2 * H, l.outputs[1], "name output 2");

    // The mode's wiring.
    switch (mode) {
    case 1:  // Reset
    case 3:  // Two independent
        for (const char* y : {"y11", "y12", "y21", "y22"}) p.wire(y);
        break;
    case 2:  // Off
        for (const char* y : {"y11", "y12", "y21", "y22"}) p.branch(y);
        for (const char* y : {"y11", "y12", "y21", "y22"}) p.stub(y);
        p.column("y11", "y12");
        p.column("y12", "g1");
        p.column("g1", "y21");
        p.column("y21", "y22");
        p.column("y22", "g2");
        p.ground("g2");
        p.junction(0.3, p.y12, "0.3W y12");
        p.junction(0.3, p.y21, "0.3W y21");
        p.junction(0.3, p.y22, "0.3W y22");
        break;
    case 4:  // Four inputs multiplexed
        p.wire("y11");
        p.wire("y21");
        p.contacts(1);
        p.contacts(2);
        for (const char* y : {"y11", "y12", "y21", "y22"}) p.branch(y);
        // Black stubs erase the wire between the pin and the switch pivot.
        p.stub("y11", C::Black);
        p.stub("y21", C::Black);
        p.column("y12", "g1");
        p.column("g1", "y21");
        p.column("y21", "y22");
        p.junction(0.3, p.y22, "0.3W y22");
        p.junction(0.2, p.y11, "0.2W y11");
        p.junction(0.2, p.y21, "0.2W y21");
        p.line(0.3 * W, p.y22, 0.3 * W, 0.9 * H, C::Green, "line to Vref");
        p.line(0.3 * W, 0.9 * H, 0.6 * W, 0.9 * H, C::Green, "line to Vref");
        p.lever(1, choices.switchTop);
        p.lever(2, choices.switchTop);
        break;
    case 5:  // Two common reference
        p.wire("y11");
        p.wire("y21");
        p.wire("y22");
        p.stub("y12");
        p.branch("y12");
        p.column("y12", "g1");
        p.column("g1", "y21");
        p.column("y21", "y22");
        p.junction(0.3, p.y22, "0.3W y22");
        break;
    case 6:  // Two common ref/output
        p.wire("y11");
        p.wire("y21");
        p.wire("y22");
        p.branch("y12");
        p.column("y12", "g1");
        p.column("g1", "y21");
        p.column("y21", "y22");
        p.junction(0.3, p.y22, "0.3W y22");
        p.junction(0.8, 0.3 * H, "0.8W 0.3H");
        p.junction(0.8, 0.7 * H, "0.8W 0.7H");
        // Output 2 to RA4, output 1 back to RA3.
        p.line(0.75 * W, 0.7 * H, 0.75 * W, 0.9 * H, C::Green, "output 2 to RA4");
        p.line(0.75 * W, 0.9 * H, 0.1 * W, 0.9 * H, C::Green, "output 2 to RA4");
        p.line(0.75 * W, 0.3 * H, 0.75 * W, 0.5 * H, C::Green, "output 1 to RA3");
        p.line(0.75 * W, 0.5 * H, 0.2 * W, 0.5 * H, C::Green, "output 1 to RA3");
        p.line(0.2 * W, 0.5 * H, 0.2 * W, p.y12, C::Green, "output 1 to RA3");
        p.line(0.2 * W, p.y12, 0.1 * W, p.y12, C::Green, "output 1 to RA3");
        break;
    case 7:  // One independent
        p.wire("y21");
        p.wire("y22");
        p.stub("y11");
        p.stub("y12");
        p.branch("y11");
        p.branch("y12");
        p.column("y11", "y12");
        p.column("y12", "g1");
        p.ground("g1");
        p.junction(0.3, p.y12, "0.3W y12");
        break;
    case 8:  // Three inputs multiplexed
        p.wire("y11");
        p.wire("y21");
        p.wire("y22");
        p.contacts(1);
        p.branch("y12");
        p.stub("y11", C::Black);
        p.column("y12", "g1");
        p.column("g1", "y21");
        p.column("y21", "y22");
        p.junction(0.3, p.y22, "0.3W y22");
        p.junction(0.2, p.y11, "0.2W y11");
        p.lever(1, choices.switchTop);
        break;
    }
    return p.out;
}

}  // namespace trell
