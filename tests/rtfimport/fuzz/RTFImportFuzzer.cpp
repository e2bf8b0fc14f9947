// libFuzzer entry point: any bytes through a document's setRTF end in a document or in the reader's one
// failure, after which the document holds one empty paragraph.
#include "../ImportControl.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "RuntimeException.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Pictures and fonts need the GUI application object; one for the whole run.
    static int argc = 1;
    static char name[] = "fuzz_rtf_import";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;

    ImportControl control;
    FTDocument doc(&control, control.BackgroundColor());
    control.doc = &doc;
    doc.addNewParagraph(nullptr);
    doc.setInsertionPoint(int64_t(0), int64_t(0), false);
    try {
        doc.setRTF(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        // What was read is plain text again without a fault.
        (void)doc.getText();
    } catch (const OutOfBoundsException&) {
        if (doc.getParagraphCount() != 1 || doc.getParagraph(0)->getLength() != 0)
            std::abort();
    }
    return 0;
}
