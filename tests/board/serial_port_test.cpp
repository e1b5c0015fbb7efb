// The serial layer on a pseudo-terminal: raw bytes both ways, settings texts,
// ports that cannot be opened.
#include <gtest/gtest.h>

#include "board/posix_serial_port.h"
#include "sim_board.h"

using namespace trell;
using namespace trell::testing;

namespace {

// Tests PosixSerialPort without hardware: the test holds the master end of a pseudo-terminal, and
// the port opens the slave end by a number mapped to its path. Bytes go in at one end and are
// compared at the other. The settings text is checked through open and, field by field, straight
// through ParseSerialSettings.
Bytes AllByteValues() {
    Bytes b;
    for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(i));
    return b;
}

TEST(PosixSerialPort, EveryByteValuePassesUnchangedBothWays) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    PosixSerialPort port({{1, pty.slavePath}});
    ASSERT_TRUE(port.open(1, "19200,N,8,1"));
    Bytes all = AllByteValues();

    ASSERT_TRUE(port.write(all));
    // One byte more than expected is asked for, so the read runs its full 300 ms and a stray extra
    // byte, such as a newline expanded to two, would show.
    EXPECT_EQ(pty.receive(all.size() + 1, 300), all);

    pty.send(all);
    Bytes got;
    // The spin limit ends the loop if a byte is lost, so the test fails on the comparison instead
    // of hanging.
    for (int spins = 0; got.size() < all.size() && spins < 5000; ++spins) {
        port.waitForData(20);
        EXPECT_LE(port.bytesWaiting(), static_cast<int>(all.size() - got.size()));
        auto part = port.read(1);  // one byte per read, as the board link reads
        got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(got, all);
    EXPECT_EQ(port.bytesWaiting(), 0);
}

TEST(PosixSerialPort, FlushDropsWhatArrivedAndReceiveCallbackFires) {
    PtyPair pty;
    PosixSerialPort port({{2, pty.slavePath}});
    ASSERT_TRUE(port.open(2, "19200,N,8,1"));
    pty.send({1, 2, 3});
    // The wait must come first: a flush drops only what has already arrived.
    ASSERT_TRUE(port.waitForData(500));
    port.flushInput();
    EXPECT_EQ(port.bytesWaiting(), 0);
    EXPECT_FALSE(port.waitForData(10));

    int calls = 0;
    port.setReceiveCallback([&calls] { ++calls; });
    pty.send({9});
    EXPECT_TRUE(port.waitForData(500));
    // The callback has run by the time the wait returns and takes nothing: the byte is still there
    // for read, which gives one byte though 8 were allowed.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(port.read(8), Bytes{9});
    port.setDtr(true);  // a pseudo-terminal has no modem lines: nothing breaks
    port.setDtr(false);
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(port.write(Bytes{1}));
    EXPECT_TRUE(port.read(1).empty());
}

TEST(PosixSerialPort, OpenFailsWithoutEndingAnything) {
    PtyPair pty;
    PosixSerialPort port({{1, pty.slavePath}, {2, "/nonexistent/tty"}, {3, "/dev/null"}});
    struct Case {
        int number;
        const char* settings;
    } cases[] = {
        {4, "19200,N,8,1"},    // no device for the number
        {2, "19200,N,8,1"},    // the device is missing
        {3, "19200,N,8,1"},    // not a terminal
        {1, "19200,N,8"},      // settings it cannot take
        {1, "12345,N,8,1"},
        {1, "19200,X,8,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.settings);
        EXPECT_FALSE(port.open(c.number, c.settings));
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.bytesWaiting(), 0);
    }
    // Port 1 has a good device, so its failures above come from the settings alone, and they must
    // not leave it unusable.
    EXPECT_TRUE(port.open(1, "19200,N,8,1"));
}

// Exactly four fields are taken. Parity comes out in upper case, and 1.5 stop bits are stored as
// 15 while 1 and 2 stay as they are.
TEST(SerialSettings, ParsesTheSettingsText) {
    struct Case {
        const char* text;
        bool ok;
        int baud;
        char parity;
        int data, stop;
    } cases[] = {
        {"19200,N,8,1", true, 19200, 'N', 8, 1},
        {"9600,e,7,2", true, 9600, 'E', 7, 2},
        {"300, O, 5, 1.5", true, 300, 'O', 5, 15},
        {"", false, 0, 0, 0, 0},
        {"19200,N,8,1,1", false, 0, 0, 0, 0},
        {"19200,N,9,1", false, 0, 0, 0, 0},
        {"19200,N,8,3", false, 0, 0, 0, 0},
        {"0,N,8,1", false, 0, 0, 0, 0},
        {"-5,N,8,1", false, 0, 0, 0, 0},
        {"19200,NN,8,1", false, 0, 0, 0, 0},
        {"99999999999,N,8,1", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SerialSettings s;
        ASSERT_EQ(ParseSerialSettings(c.text, s), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(s.baud, c.baud);
        EXPECT_EQ(s.parity, c.parity);
        EXPECT_EQ(s.dataBits, c.data);
        EXPECT_EQ(s.stopBits, c.stop);
    }
}

}  // namespace
