#include "ide/line_readers.h"

#include "ide/recogniser.h"

namespace trell {

namespace {
class IncludeLineReader final : public LineReader {
public:
    explicit IncludeLineReader(Workspace& ws) : reader_(ws, ReadMode::Include) {}
    void readLine(std::string line) override { reader_.readLine(std::move(line)); }

private:
    StatementLineReader reader_;
};

class RecogniserLineReaderSteps final : public LineReaderService {
public:
    std::unique_ptr<LineReader> includeReader(Workspace& ws) const override {
        return std::make_unique<IncludeLineReader>(ws);
    }
};
}  // namespace

const LineReaderService& RecogniserLineReaders() {
    static const RecogniserLineReaderSteps steps;  // stateless
    return steps;
}

}  // namespace trell
