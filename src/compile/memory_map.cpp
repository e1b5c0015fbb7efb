/*
 * Gives the core a single MemoryMapService whose methods pass each step straight on to the
 * compiler's free function for it.
 */
#include "compile/memory_map.h"

namespace trell {

namespace {
class CompilerMemoryMapSteps final : public MemoryMapService {
public:
    void scanRuntimeUsage(Workspace& ws) const override { ScanRuntimeUsage(ws); }
    void selectRuntimeLibrary(Workspace& ws) const override { SelectRuntimeLibrary(ws); }
    void allocateRam(Workspace& ws) const override { AllocateRam(ws); }
    int pageselWords(const Workspace& ws, int n) const override { return PageselWords(ws, n); }
    void updateStatus(Workspace& ws) const override { UpdateStatus(ws); }
};
}  // namespace

const MemoryMapService& CompilerMemoryMap() {
    // Built on the first call and shared by later callers, so the returned reference stays valid
    // between calls.
    static const CompilerMemoryMapSteps steps;  // stateless
    return steps;
}

}  // namespace trell
