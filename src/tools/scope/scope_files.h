#pragma once
#include <string>

#include "tools/scope/scope_state.h"

namespace trell::scope {

// The sample files: the current channel's count, rate, voltages and samples.
class ScopeFiles : public virtual ScopeState {
public:
    // Open: the whole file is read into a new store first; only a good file
    // replaces the channel. A failure is told in comm_status. True when read.
    bool openSampleFile(const std::string& path);
    // Save As: the current channel's count, rate, voltages and samples.
    bool saveSampleFile(const std::string& path);
    std::string sampleFileText() const;
    // The name Save As proposes: the program's name with ".dat".
    static std::string ProposedSampleFileName(const std::string& programFileName);

protected:
    ScopeFiles() = default;
    ~ScopeFiles() = default;
};

}  // namespace trell::scope
