#pragma once
#include <string>
#include <vector>

namespace trell {

// The choices the comparator mode diagram shows.
struct ComparatorDiagramChoices {
    int mode = 1;             // 1 "Reset" .. 8 "Three inputs multiplexed"
    bool c1Inverted = false;
    bool c2Inverted = false;
    bool switchTop = true;    // "Top", else "Bottom"
};

enum class DiagramColour { Green, Cyan, Black };

// One drawing step of the diagram, in the picture's pixels (y grows down).
struct DiagramElement {
    enum class Shape { Line, Dot, Circle, Text };
    Shape shape = Shape::Line;
    DiagramColour colour = DiagramColour::Green;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends; a dot's, a circle's centre or a text's top left in x1, y1
    double radius = 0;                      // a circle's radius
    int width = 1;                          // pen width: 1 for lines, 3 for junction dots, 2 for contact dots
    std::string text;                       // a text's characters
    std::string part;                       // what the step draws, such as "wire y11" or "lever 1"
};

// DrawComparatorDiagram: the picture for the choices, in drawing order, on
// a black picture of w by h pixels.
std::vector<DiagramElement> ComparatorDiagram(const ComparatorDiagramChoices& choices, int w, int h);

// The captions of the eight modes, in option order.
const std::vector<std::string>& ComparatorModeCaptions();

}  // namespace trell
