#pragma once
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/scope/scope_layout.h"
#include "tools/scope/scope_model.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QRadioButton;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace trell {
class SerialPort;
}

namespace trell::gui {

// A surface that keeps what is drawn on it and repaints it (the plot, the
// panel around it, the data-window bar).
class ScopeSurface : public QWidget {
    Q_OBJECT
public:
    explicit ScopeSurface(QWidget* parent = nullptr);
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // A new size clears the picture.
    void resizeImage(QSize size);
    std::function<void(QPoint)> mouseMoved;
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

// What the window asks of the rest of the program.
struct ScopeServices {
    std::function<void(const std::string& key)> openHelp;  // the main window's help viewer
    std::function<std::string()> programFileName;           // for Save As's proposal
    // File dialogs; nothing when cancelled. Tests put their own in.
    std::function<std::optional<QString>(const QString& proposed)> chooseOpenFile;
    std::function<std::optional<QString>(const QString& proposed)> chooseSaveFile;
    // "Overwrite ?" for an existing file; true for Yes.
    std::function<bool(const QString& name)> askOverwrite;
};

// frmScope: the Scope window over a ScopeModel. It draws what the model
// holds and passes every click on; the model outlives it.
class ScopeWindow : public QMainWindow {
    Q_OBJECT
public:
    ScopeWindow(scope::ScopeModel& model, ScopeServices services, QWidget* parent = nullptr);
    ~ScopeWindow() override;

    scope::ScopeModel& model() { return model_; }
    // Print to this PDF file (a Letter page) instead of the default printer.
    void setPrintFile(const QString& path) { printFile_ = path; }

    // Handlers, by their control names.
    void Command3_Click();
    void Open_Click();
    void Saveas_Click();
    void Print_Click();
    void mnuHelp_Click();
    void mnuAbout_Click();
    void mnuExit_Click();

    // The data-logger panel (hidden: no control shows it) and its exchanges.
    void Command24_Click();  // "Enter"
    void Command22_Click();  // "Clear"
    void Command25_Click();  // "Clear All"
    void Command20_Click();  // "Configure"
    void Command21_Click();  // "Read config"
    void Command12_Click();  // "Send to PC "
    void Command13_Click();  // "Start Sampling"
    void Command16_Click() {}  // "Set 10 kHz": no action
    void Command17_Click();  // "Set 1 kHz"
    void Command19_Click();  // "Set 200 Hz"
    // The regulator demonstration, which no control starts.
    void RegulatorRun();
    // The hidden test controls.
    void sig_gen_but_Click();
    void Command6_Click();   // "STOP"
    void Command8_Click();   // "Clear": the plot only
    void cursor_down_Click();
    void Left_shift_but_Click();
    void Right_shift_but_Click();
    void Command1_Click();
    void Command2_Click() {}  // no action
    void ch_Click(int k);
    // Private operations that nothing calls.
    void CountTimeout();
    void ShowAboutBox();
    // CountTimeout's boxes; tests put their own in.
    std::function<void(const QString&)> showMessage;

    // Redraws (the model's Full and NoClear).
    void fullRedraw();
    void redrawWithoutClearing(const std::vector<scope::Line>& erased = {});

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void layOut();
    void apply(scope::Redraw r, const std::vector<scope::Line>& erased = {});
    void showCaptureState();
    void boxesFromModel();
    void drawGrid();
    void displaying();
    void displayText();
    void drawDataBar();
    void drawPanelFrame();
    void buildLoggerPanel();
    void buildHiddenControls();
    void panelFromModel();
    void watchLogger();
    bool eventFilter(QObject* watched, QEvent* event) override;

    scope::ScopeModel& model_;
    ScopeServices services_;
    QString printFile_;
    scope::ScopeLayout layout_;
    QRect posMarker_;  // what the position marker covered when drawn, to erase it

    ScopeSurface* Picture3 = nullptr;  // panel
    ScopeSurface* Picture1 = nullptr;  // plot
    ScopeSurface* data_ptr_box = nullptr;
    QWidget* Picture2 = nullptr;       // control column
    QLineEdit* horiz_shift_text = nullptr;
    QPushButton* Command26 = nullptr;
    QPushButton* Command27 = nullptr;
    QToolButton* up_but = nullptr;
    QToolButton* down_but = nullptr;
    QToolButton* vertdiv_up = nullptr;
    QToolButton* vertdiv_down = nullptr;
    QPushButton* cursor_up = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* cur1v_up = nullptr;
    QPushButton* cur1v_dw = nullptr;
    QPushButton* cur_v_off = nullptr;
    QPushButton* cur_horiz_1 = nullptr;
    QPushButton* cur_horiz_2 = nullptr;
    QPushButton* cur_h_off = nullptr;
    QPushButton* Command3 = nullptr;
    QLineEdit* hz_sec = nullptr;
    QLineEdit* num_samp = nullptr;
    QLineEdit* min_adc = nullptr;
    QLineEdit* max_adc = nullptr;
    QLineEdit* comm_port = nullptr;
    QCheckBox* handshake_check = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* comm_status = nullptr;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, scope::kSlots> POption{};
    std::array<QLineEdit*, scope::kSlots> Prate{};
    std::array<QLineEdit*, scope::kSlots> Psamples{};
    std::array<QLineEdit*, scope::kSlots> in_chan{};
    QLineEdit* MemText = nullptr;
    QListWidget* SampRateList = nullptr;
    QLineEdit* SamplesText = nullptr;
    QLineEdit* in_chan_text = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text10 = nullptr;
    QTimer loggerTimer_;
};

// The Scope as the main window holds it: the model and its serial port for
// the whole run, and the window, loaded hidden at start-up and loaded again
// when it was closed.
class ScopeTool {
public:
    ScopeTool(ScopeServices services, std::unique_ptr<SerialPort> port);
    ~ScopeTool();
    // Loads the window without showing it (the load steps, the settings file
    // of the folder current now among them).
    void load();
    // Tools, "Scope": shows the window, not modal, loading it first if needed.
    void show();
    ScopeWindow* window() const { return window_; }
    scope::ScopeModel& model() { return model_; }

private:
    ScopeServices services_;
    std::unique_ptr<SerialPort> port_;
    scope::ScopeModel model_;
    QPointer<ScopeWindow> window_;
};

inline constexpr const char* kScopeCaption = "Qorvane Scope V1.1";
inline constexpr const char* kScopeHelpKey = "Scope";
// Lines the status box keeps room for; a longer message makes it grow.
inline constexpr int kStatusLines = 2;
inline constexpr const char* kNoScopePrinter = "No printer is available: the Scope was not printed.";
inline constexpr const char* kScopePrintFailed = "The printer did not accept the job: the Scope was not printed.";

}  // namespace trell::gui
