// The ".bsc" association: the files handed to the desktop, the steps, and the
// message in both outcomes.
#include <gtest/gtest.h>

#include <map>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/file_association.h"

using namespace trell;

namespace {

class FakeDesktop : public DesktopRegistry {
public:
    std::map<std::string, std::string> files;
    std::vector<std::vector<std::string>> runs;
    std::string failingProgram;  // a tool that reports failure
    std::string workFolder() override { return "/tmp/reg"; }
    bool writeFile(const std::string& path, const std::string& text, std::string&) override {
        files[path] = text;
        return true;
    }
    bool run(const std::vector<std::string>& argv, std::string& error) override {
        runs.push_back(argv);
        if (argv[0] + " " + argv[1] == failingProgram) {
            error = failingProgram + ": permission denied";
            return false;
        }
        return true;
    }
};

TEST(FileAssociation, ExecLineQuotesThePath) {
    EXPECT_EQ(DesktopExecArgument("/opt/trell/trellbasic"), "\"/opt/trell/trellbasic\"");
    EXPECT_EQ(DesktopExecArgument("/home/ann/my apps/trellbasic"), "\"/home/ann/my apps/trellbasic\"");
    // Inside the quotes: \" \` \$ \\ ; then every backslash is doubled; % is %%.
    EXPECT_EQ(DesktopExecArgument("/a\"b"), "\"/a\\\\\"b\"");
    EXPECT_EQ(DesktopExecArgument("/a$b"), "\"/a\\\\$b\"");
    EXPECT_EQ(DesktopExecArgument("/a\\b"), "\"/a\\\\\\\\b\"");
    EXPECT_EQ(DesktopExecArgument("/100%/x"), "\"/100%%/x\"");
    EXPECT_EQ(BscDesktopEntry("/a\nb"), "");
}

TEST(FileAssociation, RegistersTypeEntryAndDefault) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.ExePath = "/home/ann/trell basic/trellbasic";
    FakeDesktop desktop;
    for (int pass = 0; pass < 2; ++pass) {  // registering twice does the same again
        EXPECT_TRUE(AssociateBscFiles(ws, desktop));
        ASSERT_EQ(ui.messages.size(), static_cast<size_t>(pass + 1));
        EXPECT_EQ(ui.messages[pass].title, "Association registered");
        EXPECT_EQ(ui.messages[pass].text,
                  "Association of .BSC with Qorvane Basic has been registered with the desktop.\r\n"
                  "Now you can open a Qorvane Basic project by double-clicking the BSC file.\r\n"
                  "You only need to this once.");
        EXPECT_EQ(ui.messages[pass].icon, Ui::Icon::None);
    }
    const std::string entry = desktop.files.at("/tmp/reg/trellbasic.desktop");
    EXPECT_NE(entry.find("Exec=\"/home/ann/trell basic/trellbasic\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("MimeType=application/x-trellbasic;\n"), std::string::npos);
    const std::string mime = desktop.files.at("/tmp/reg/trellbasic-bsc.xml");
    EXPECT_NE(mime.find("<mime-type type=\"application/x-trellbasic\">"), std::string::npos);
    EXPECT_NE(mime.find("<glob pattern=\"*.bsc\"/>"), std::string::npos);
    ASSERT_EQ(desktop.runs.size(), 6u);
    EXPECT_EQ(desktop.runs[0],
              (std::vector<std::string>{"xdg-mime", "install", "--mode", "user", "/tmp/reg/trellbasic-bsc.xml"}));
    EXPECT_EQ(desktop.runs[1], (std::vector<std::string>{"xdg-desktop-menu", "install", "--mode", "user",
                                                         "--novendor", "/tmp/reg/trellbasic.desktop"}));
    EXPECT_EQ(desktop.runs[2],
              (std::vector<std::string>{"xdg-mime", "default", "trellbasic.desktop", "application/x-trellbasic"}));
}

TEST(FileAssociation, FailureSaysWhatFailedAndNoConfirmation) {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.ExePath = "/opt/trellbasic";
    FakeDesktop desktop;
    desktop.failingProgram = "xdg-desktop-menu install";
    EXPECT_FALSE(AssociateBscFiles(ws, desktop));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "Association not registered");
    EXPECT_EQ(ui.messages[0].text,
              "The association of .BSC with Qorvane Basic could not be registered.\r\n"
              "Registering the program (xdg-desktop-menu install) failed.\r\n"
              "xdg-desktop-menu install: permission denied");
    EXPECT_EQ(desktop.runs.size(), 2u);  // nothing after the failed step
}

}  // namespace
