#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace trell {
struct Workspace;

// Steps of the layers above the core that the core's own steps call. The core
// sees only these interfaces; the composition at the top fills them in, so no
// core file includes the compiler or the recogniser.

// The memory map that every declaration and listing redraw rebuilds: the
// run-time routine selection, the RAM allocation and the status figures.
class MemoryMapService {
public:
    virtual ~MemoryMapService() = default;
    virtual void scanRuntimeUsage(Workspace& ws) const = 0;
    virtual void selectRuntimeLibrary(Workspace& ws) const = 0;
    virtual void allocateRam(Workspace& ws) const = 0;
    virtual int pageselWords(const Workspace& ws, int n) const = 0;
    virtual void updateStatus(Workspace& ws) const = 0;
};

// Reads the lines of one text into the program in turn, as the recogniser
// does; the block state of the text lives as long as the reader.
class LineReader {
public:
    virtual ~LineReader() = default;
    virtual void readLine(std::string line) = 0;
};

// Makes the reader an included file's lines go through.
class LineReaderService {
public:
    virtual ~LineReaderService() = default;
    virtual std::unique_ptr<LineReader> includeReader(Workspace& ws) const = 0;
};

// The longest declaration list a reader may build up; a declaration line
// that would pass it is listed instead of declared, so that no file can make
// every following line re-read an ever longer list.
inline constexpr std::size_t kMaxDeclarationText = 16384;

}  // namespace trell
