// A prompter pane as a window runs it: the real pane on its real hidden text control, loading a multi-page
// script read from RTF into a real editor control, laid out with the real fonts at a real frame size.
#pragma once

#include "FakePrompterHosts.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FormattedText.h"
#include "IScript.h"
#include "PrompterTextControl.h"
#include "QRT_Preferences.h"
#include "TestSupport.h"
#include "FTSnapshotDocument.h"
#include "ccScriptPrompter.h"
#include "clsPrompterDoc.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <memory>

namespace realpane {

// A script of `paragraphs` paragraphs in three fonts, several sizes and colours, tab-separated columns,
// cue points ("*") and, when asked, a picture: long paragraphs wrap into several lines at prompting size.
inline QByteArray scriptRtf(int paragraphs, bool picture = false)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 DejaVu Sans Mono;}}"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red200\\green30\\blue30;\\red40\\green90\\blue220;}\n";
    const char* words[] = {"prompting", "the", "script", "reads", "evenly", "while", "talent", "looks", "into",
                           "glass", "and", "operator", "keeps", "pace", "with", "voice"};
    for (int p = 0; p < paragraphs; ++p) {
        rtf += "\\pard\\plain\\f" + QByteArray::number(p % 3 == 2 ? 1 : 0) + "\\fs24 ";
        if (p % 5 == 1)
            rtf += "* ";
        if (p % 7 == 3) {
            rtf += "\\tx1440\\tx2880 1,1\\tab 1,2\\tab 1,3\\par\\pard\\plain\\fs24 ";
        }
        const int count = 6 + (p * 7) % 45;
        for (int w = 0; w < count; ++w) {
            if (w == 3)
                rtf += "{\\cf2\\fs32 ";
            if (w == 6)
                rtf += "}";
            if (w == 9 && p % 4 == 0)
                rtf += "{\\f2\\cf3 ";
            if (w == 12 && p % 4 == 0)
                rtf += "}";
            rtf += words[(p + w) % 16];
            rtf += ' ';
        }
        if (count > 3 && count <= 6)
            rtf += "}";
        if (count > 9 && count <= 12 && p % 4 == 0)
            rtf += "}";
        if (p % 9 == 4)
            rtf += "*";
        rtf += "\\par\n";
        if (picture && p == 2) {
            QImage image(48, 32, QImage::Format_RGB32);
            image.fill(QColor(30, 160, 60));
            QPainter(&image).fillRect(8, 8, 16, 16, QColor(250, 220, 40));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            rtf += "\\pard\\plain{\\pict\\pngblip\\picw48\\pich32\\picwgoal720\\pichgoal480 " + png.toHex()
                   + "}\\par\n";
        }
    }
    rtf += "}";
    return rtf;
}

class Script : public IScript {
public:
    QString Title() override { return QStringLiteral("Script"); }
    IScriptEditorWindow* Editor() override { return nullptr; }
    IPrompterWindow* Prompter() override { return nullptr; }
    void setPrompter(IPrompterWindow*) override {}
    void OnPrompterClose(const std::optional<FTInsertionOffset>&) override {}
};

// Settings at their defaults, in memory only.
struct Settings {
    Settings() { QRT_Preferences::setMyDict(nullptr); }
    ~Settings() { QRT_Preferences::setMyDict(nullptr); }
};

// The pane with a look at its last load.
class TestPane : public ccScriptPrompter {
public:
    using ccScriptPrompter::ccScriptPrompter;
    // The worker laid the copy out at the width the hidden control has now.
    bool copyCameLaidOut() const { return m_oLoad && m_oLoad->laidOut && m_oLoad->textWidth == m_iTextWidth; }
    // The load started last; a new one once a start tick has made its copies and started the thread.
    const void* lastLoad() const { return m_oLoad.get(); }
    // Copies the editor's document one paragraph a tick.
    void copyInSmallestSlices() { m_iCopySliceNs = 0; }
    // The editor's paragraphs copied so far while the copy is under way; -1 otherwise.
    int64_t copiedSoFar() const { return copyUnderWay() && m_oLoad->source ? m_oLoad->source->copiedCount() : -1; }
    // The text the loading thread formatted, as XML, once it has written it.
    QString loadedXml() const { return m_oLoad && m_oLoad->finished ? m_oLoad->xml : QString(); }
};

// Declare the test's Settings before the pane: the pane reads them.
struct Pane {
    explicit Pane(const QByteArray& rtf)
    {
        // The editor in edit view: its page view's large fills would start the painter's own pool of
        // threads, whose Qt-internal work the thread sanitizer cannot follow.
        editor.Mode = FormattedText::Display_Mode::EditView;
        editor.Event_Open();
        editor.setRTF(rtf);
        control.Event_Open();
        pane.SetPrompterWindow(&host);
        pane.Event_Open();
    }
    ~Pane()
    {
        pane.StopAnimation();
    }

    // Loads the script the way a window does: DisplayScript, then the window's PositionControls sizing the
    // pane while the copy is still being made; true once the pane animates.
    bool load(int64_t width, int64_t height)
    {
        host.width = width;
        pane.DisplayScript(script, editor.getDoc(), 0);
        pane.PrompterResized(width, height);
        return testsupport::waitUntil([this] { return pane.PrompterTimer() != nullptr; }, 60000);
    }

    clsPrompter& prompter() { return pane.oPrompter; }
    clsPrompterDoc& doc() { return pane.prompterDoc(); }
    std::shared_ptr<FTPage> page() { return doc().getPage(0); }

    // The line under the cue: its box in document y.
    clsPrompterDoc::LineBox lineAtCue()
    {
        return doc().LineAt(int64_t(std::llround(prompter().Position())));
    }

    FormattedText editor;
    PrompterTextControl control;
    FakePrompterWindow host;
    TestPane pane{&control};
    std::shared_ptr<Script> script = std::make_shared<Script>();
};

} // namespace realpane
