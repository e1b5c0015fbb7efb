// The Scope's settings file and sample files against what a neighbour may put
// under their names: pipes and endless devices are not read, a file over the
// bound is refused before it fills the memory, the settings are read from no
// link and no other user's file, and planted links are replaced, never
// written through.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "tools/scope/scope_model.h"

using namespace trell::scope;
using namespace trell::testing;
namespace fs = std::filesystem;

namespace {

struct Guarded : ::testing::Test {
    TempFolder folder;
    ScopeModel m;
    void SetUp() override { m.settingsPath = folder.file(kSettingsFileName); }
};

TEST_F(Guarded, StartUpReadsNoPipeOrDeviceAsItsSettingsFile) {
    ASSERT_TRUE(MakeFifo(m.settingsPath));
    EXPECT_TRUE(FinishesWithoutAWriter(m.settingsPath, [&] { m.formLoad(601, 301); }));
    EXPECT_EQ(m.hz_sec, "1000");
    EXPECT_EQ(m.comm_status, "Ready.");

    fs::remove(m.settingsPath);
    fs::create_symlink("/dev/zero", m.settingsPath);
    EXPECT_FALSE(m.loadSettings());

    // A file over the bound is not read, however it starts.
    fs::remove(m.settingsPath);
    WriteBytes(m.settingsPath, "$1params\r\n7\r\n8\r\n0\r\n5\r\n2\r\n 0 \r\n" + std::string(kMaxSettingsFileBytes, ' '));
    EXPECT_FALSE(m.loadSettings());
    EXPECT_EQ(m.hz_sec, "1000");
}

// The current folder may be shared: a link planted as the settings file (to
// a file only the user may read) or another user's file there leaves the
// boxes at their initial texts, so Receive cannot copy that file into a
// settings file all may read.
TEST_F(Guarded, SettingsAreReadOnlyFromTheUsersOwnFile) {
    for (Planted kind : kPlantedKinds) {
        TempFolder place;
        ScopeModel scope;
        scope.settingsPath = place.file(kSettingsFileName);
        if (!Plant(kind, scope.settingsPath, "$1params\r\nsecret\r\n8\r\n0\r\n5\r\n3\r\n 1 \r\n")) continue;
        const bool read = kind == Planted::OwnFile;
        EXPECT_EQ(scope.loadSettings(), read) << PlantedName(kind);
        EXPECT_EQ(scope.hz_sec, read ? "secret" : "1000") << PlantedName(kind);
        EXPECT_EQ(scope.comm_port, read ? "3" : "2") << PlantedName(kind);
        EXPECT_EQ(scope.handshake_check, read) << PlantedName(kind);
    }
}

TEST_F(Guarded, OpenTakesOnlyARegularFileWithinItsBound) {
    struct Case {
        const char* name;
        const char* why;
    };
    const std::string fifo = folder.file("pipe.dat"), zero = folder.file("zero.dat"), sparse = folder.file("sparse.dat");
    ASSERT_TRUE(MakeFifo(fifo));
    fs::create_symlink("/dev/zero", zero);
    ASSERT_TRUE(MakeSparseFile(sparse, 2LL << 30));  // 2 GB that take no room
    const Case cases[] = {
        {"pipe.dat", "it is not a file."},
        {"zero.dat", "it is not a file."},
        {"sparse.dat", "it is larger than 8 MB."},
        {"missing.dat", "it does not exist."},
    };
    for (const Case& c : cases) {
        const std::string path = folder.file(c.name);
        bool opened = true;
        EXPECT_TRUE(FinishesWithoutAWriter(fifo, [&] { opened = m.openSampleFile(path); })) << c.name;
        EXPECT_FALSE(opened) << c.name;
        EXPECT_EQ(m.comm_status, "Not opened: " + path + " cannot be read: " + c.why);
        EXPECT_TRUE(m.chan_empty[1]);
    }
    // The bound leaves room for a full store of long numbers.
    std::string full = "$1\r\n 20001 \r\n 32767 \r\n-15 \r\n 15 \r\n";
    for (int i = 0; i < kStoreSize; ++i) full += "-14.941406250000001 \r\n";
    ASSERT_LT(full.size(), kMaxSampleFileBytes);
    WriteBytes(folder.file("full.dat"), full);
    EXPECT_TRUE(m.openSampleFile(folder.file("full.dat"))) << m.comm_status;
    EXPECT_EQ(m.samp_rate, 32767);
}

TEST_F(Guarded, PlantedLinksAreReplacedNeverWrittenThrough) {
    const std::string victim = Victim(folder);
    // At the settings file's name.
    fs::create_symlink(victim, m.settingsPath);
    m.hz_sec = "250";
    EXPECT_TRUE(m.saveSettings());
    EXPECT_EQ(ReadBytes(victim), "someone else's data");
    EXPECT_FALSE(fs::is_symlink(m.settingsPath));
    EXPECT_EQ(ReadBytes(m.settingsPath).substr(0, 15), "$1params\r\n250\r\n");

    // At a sample file's name and at the temporary name beside it.
    const std::string dat = folder.file("run.dat");
    fs::create_symlink(victim, dat);
    fs::create_symlink(victim, dat + ".part");
    m.num_samples = 1;
    m.samp_rate = 10;
    EXPECT_TRUE(m.saveSampleFile(dat));
    EXPECT_EQ(ReadBytes(victim), "someone else's data");
    EXPECT_FALSE(fs::is_symlink(dat));
    EXPECT_EQ(ReadBytes(dat).substr(0, 4), "$1\r\n");
    EXPECT_TRUE(fs::is_symlink(dat + ".part"));  // left alone, not used

    // A pipe under a sample file's name is not replaced.
    const std::string pipe = folder.file("pipe.dat");
    ASSERT_TRUE(MakeFifo(pipe));
    EXPECT_FALSE(m.saveSampleFile(pipe));
    EXPECT_EQ(m.comm_status, "Not saved: " + pipe + " cannot be written (it is not a file).");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
