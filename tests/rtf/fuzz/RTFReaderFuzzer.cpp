// libFuzzer entry point: any bytes through the RTF reader end in its events or its stray-brace failure.
#include "RTFReader.h"
#include "RuntimeException.h"

#include <cstddef>
#include <cstdint>

namespace {

// Touches what a consumer reads inside each event, so faults in the live records show up here too.
class FuzzReader : public RTFReader {
protected:
    void TextSegment(const QString& text) override { m_size += text.size() + getCurrentStyle().fontSize; }
    void NewParagraph() override { m_size += int64_t(getCurrentParagraphAttributes().tabStops.size()); }
    void AddPicture(const std::shared_ptr<Picture>& picture) override { m_size += picture->width(); }

private:
    int64_t m_size = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReader reader;
    try {
        reader.parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const OutOfBoundsException&) {
        // A closing brace without an open group: the reader's one failure.
    }
    return 0;
}
