// The control of the prompter's copy while the loading thread builds it: a still picture of the hidden
// text control's settings, taken on the main thread, so that the worker reads nothing another thread owns.
#pragma once

#include "FTControl.h"

#include <memory>

// Answers every display and default service from the values taken at construction; it has no host, so
// every host hook answers as a control without a handler does, and every input service does nothing.
class PrompterLoadControl : public FTControl {
public:
    // Copies what the model reads of `source`; call on the thread that owns `source`.
    explicit PrompterLoadControl(FTControl& source);

    // The copy this control holds; set by the loader once it has made the document.
    void setDoc(FTDocument* doc) { m_doc = doc; }

    // A new document of kind T for this control, held by it, without background timers. A document makes
    // a scratch page picture the size of its control's display (or page) for drawing; a copy made here
    // never draws, so it is made while this control answers an edit view one pixel large, and the picture
    // grows only when a change of the copy's page settings asks for it, on the thread that reads the copy.
    template <class T>
    std::shared_ptr<T> makeDocument()
    {
        struct Restore {
            PrompterLoadControl& c;
            int64_t width, height;
            bool pageView;
            ~Restore()
            {
                c.m_displayWidth = width;
                c.m_displayHeight = height;
                c.m_pageView = pageView;
            }
        } restore{*this, m_displayWidth, m_displayHeight, m_pageView};
        m_displayWidth = 1;
        m_displayHeight = 1;
        m_pageView = false;
        auto doc = std::make_shared<T>(this, m_background);
        setDoc(doc.get());
        doc->releaseThreads();
        return doc;
    }

    FTDocument* getDoc() override { return m_doc; }
    double getDisplayScale() override { return m_displayScale; }
    double getScale() override { return m_scale; }
    int64_t getXDisplayPosition() override { return 0; }
    int64_t getYDisplayPosition() override { return 0; }
    double ContextScaleFactor() override { return m_contextScale; }
    bool isPageViewMode() override { return m_pageView; }
    bool isSingleViewMode() override { return m_singleView; }
    QString checkFontName(const QString& name) override;
    QString DefaultFont() override { return m_defaultFont; }
    int64_t DefaultFontSize() override { return m_defaultFontSize; }
    void setDefaultFontSize(int64_t points) override { m_defaultFontSize = points < 1 ? 12 : points; }
    Color defaultHyperLinkColor() override { return m_link; }
    Color defaultHyperLinkColorRollover() override { return m_linkRollover; }
    Color defaultHyperLinkColorVisited() override { return m_linkVisited; }
    Color defaultHyperLinkColorDisabled() override { return m_linkDisabled; }
    bool AllowPictures() override { return m_allowPictures; }
    // The copy starts no background work of its own.
    bool AllowBackgroundUpdates() override { return false; }
    bool ShowInvisibles() override { return m_showInvisibles; }
    Color InvisiblesColor() override { return m_invisiblesColor; }
    QString callXmlEncodeTag(FTBase*) override { return QString(); }
    void callXmlDecodeTag(const QString&, FTBase*) override {}
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlAttributeList&) override { return nullptr; }
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlElement&) override { return nullptr; }
    void callUnrecognizedXmlObject(const XmlAttributeList&) override {}
    void callUnrecognizedXmlObject(const XmlElement&) override {}
    void convertDisplayToPageCoordinates(int64_t x, int64_t y, int64_t& page, int64_t& pageX,
                                         int64_t& pageY) override;
    bool findPictureCoordinates(FTPicture*, FTPage*& page, int64_t& left, int64_t& top) override;
    void insertPicture(const Picture&, const QString&) override {}
    void insertTab(int64_t) override {}
    void update(bool, bool) override {}
    bool getFocusState() override { return false; }
    bool callContextualMenuAction(QAction*) override { return false; }
    void CallObjectDoubleClick(FTObject*) override {}
    bool callMouseDown(int64_t, int64_t) override { return false; }
    void callMouseUp(int64_t, int64_t) override {}
    bool callMouseWheel(int64_t, int64_t, int64_t, int64_t) override { return false; }
    void callMouseDrag(int64_t, int64_t) override {}
    void callGotFocus() override {}
    void callLostFocus() override {}
    bool handlePictureResize(int64_t, int64_t) override { return true; }
    void setHandleCursor(int64_t) override {}
    void setMousePointer(int64_t, int64_t) override {}
    void handleMoveContentDown(int64_t, int64_t) override {}
    Color BackgroundColor() override { return m_background; }
    Color DefaultTextColor() override { return m_defaultTextColor; }
    double GetMonitorPixelsPerInch() override { return m_pixelsPerInch; }
    int64_t getDisplayWidth() override { return m_displayWidth; }
    int64_t getDisplayHeight() override { return m_displayHeight; }
    std::shared_ptr<FTParagraphStyle> callDefaultParagraphStyle() override { return nullptr; }
    bool SpellCheckWhileTyping() override { return false; }
    bool ReadOnly() override { return true; }
    bool InhibitSelections() override { return true; }

private:
    FTDocument* m_doc = nullptr;
    double m_displayScale;
    double m_scale;
    double m_contextScale;
    bool m_pageView;
    bool m_singleView;
    QString m_defaultFont;
    int64_t m_defaultFontSize;
    Color m_link, m_linkRollover, m_linkVisited, m_linkDisabled;
    bool m_allowPictures;
    bool m_showInvisibles;
    Color m_invisiblesColor;
    Color m_background;
    Color m_defaultTextColor;
    double m_pixelsPerInch;
    int64_t m_displayWidth;
    int64_t m_displayHeight;
};
