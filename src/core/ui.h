#pragma once
#include <string>
#include <vector>

namespace trell {

// The engine's one channel to the person. The gui implements it with Qt;
// tests use RecordingUi, which keeps every call.
class Ui {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Yes, No, Cancel, Ok };
    enum class Buttons { YesNo, YesNoCancel, OkCancel };

    virtual ~Ui() = default;
    virtual void messageBox(const std::string& title, const std::string& text, Icon icon) = 0;
    virtual void beep(int count) = 0;
    virtual Answer ask(const std::string& title, const std::string& text, Buttons buttons,
                       Answer defaultAnswer) = 0;
    // The same question with the icon its box shows.
    virtual Answer askWithIcon(const std::string& title, const std::string& text, Buttons buttons,
                               Answer defaultAnswer, Icon /*icon*/) {
        return ask(title, text, buttons, defaultAnswer);
    }
    virtual void statusText(const std::string& text) = 0;
    virtual void insertEditorText(const std::string& text) = 0;
    virtual void openHelp(const std::string& key) = 0;  // "" opens the contents
    virtual void showErrorReport(const std::vector<std::string>& lines) = 0;
    // The panes are views over the workspace; these say which one to rebuild.
    virtual void programPaneChanged() {}
    virtual void listingPaneChanged() {}
    // Whether anything shows the listing pane's rows: a runner without a
    // window needs the counts a redraw makes, not the rows' text.
    virtual bool showsListingPane() const { return true; }
    virtual void progress(int /*percent*/, bool /*visible*/) {}
    // Shows a board's programming window (the window its board row names)
    // modally with the assembler's summary in its text panel; returns once
    // the person has closed it.
    virtual void showProgrammingWindow(const std::string& /*windowName*/, const std::string& /*summary*/) {}
};

// Does nothing; the workspace's default until a real Ui is attached.
class NullUi : public Ui {
public:
    void messageBox(const std::string&, const std::string&, Icon) override {}
    void beep(int) override {}
    Answer ask(const std::string&, const std::string&, Buttons, Answer d) override { return d; }
    void statusText(const std::string&) override {}
    void insertEditorText(const std::string&) override {}
    void openHelp(const std::string&) override {}
    void showErrorReport(const std::vector<std::string>&) override {}
};

// Keeps every call, for tests and the headless batch runner.
class RecordingUi : public Ui {
public:
    struct Message {
        std::string title, text;
        Icon icon;
    };
    std::vector<Message> messages;
    int beeps = 0;
    std::vector<std::string> questions;
    struct Question {
        std::string title, text;
        Answer defaultAnswer;
        Icon icon;
    };
    std::vector<Question> asked;  // every question with its title, default and icon
    Answer nextAnswer = Answer::Yes;
    std::vector<Answer> answerQueue;  // answers given in turn before nextAnswer
    std::vector<std::string> statusTexts;
    std::string editorText;
    std::vector<std::string> helpKeys;
    std::vector<std::vector<std::string>> errorReports;
    int programPaneRedraws = 0;
    int listingPaneRedraws = 0;
    struct ProgrammingWindow {
        std::string windowName, summary;
    };
    std::vector<ProgrammingWindow> programmingWindows;

    void messageBox(const std::string& title, const std::string& text, Icon icon) override {
        messages.push_back({title, text, icon});
    }
    void beep(int count) override { beeps += count; }
    Answer ask(const std::string& title, const std::string& text, Buttons b, Answer d) override {
        return askWithIcon(title, text, b, d, Icon::Question);
    }
    Answer askWithIcon(const std::string& title, const std::string& text, Buttons, Answer d, Icon icon) override {
        questions.push_back(text);
        asked.push_back({title, text, d, icon});
        if (!answerQueue.empty()) {
            const Answer a = answerQueue.front();
            answerQueue.erase(answerQueue.begin());
            return a;
        }
        return nextAnswer;
    }
    void statusText(const std::string& text) override { statusTexts.push_back(text); }
    void insertEditorText(const std::string& text) override { editorText += text; }
    void openHelp(const std::string& key) override { helpKeys.push_back(key); }
    void showErrorReport(const std::vector<std::string>& lines) override { errorReports.push_back(lines); }
    void programPaneChanged() override { ++programPaneRedraws; }
    void listingPaneChanged() override { ++listingPaneRedraws; }
    void showProgrammingWindow(const std::string& windowName, const std::string& summary) override {
        programmingWindows.push_back({windowName, summary});
    }
};

}  // namespace trell
