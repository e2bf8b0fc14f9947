// Test scaffolding for paragraphs: a control with a real document, a picture item, and a compact item notation.
#pragma once

#include "FTDocument.h"
#include "FTMarker.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FakeControl.h"
#include "Picture.h"
#include "Text.h"

#include <QStringList>
#include <memory>
#include <string>

// A 4 × 4 picture item that counts its data refreshes.
class TestPicture : public FTPicture {
public:
    explicit TestPicture(FTControl* control, bool newId = true) : FTPicture(control, &sample(), newId, false) {}

    static const Picture& sample()
    {
        static const Picture picture(4, 4);
        return picture;
    }

    // Holds no pixels, yet stands for one character as a picture in text does.
    int64_t getLength() override { return 1; }

    std::shared_ptr<FTBase> clone() override
    {
        auto copy = std::make_shared<TestPicture>(parentControl, false);
        FTObject::copy(copy.get());
        return copy;
    }
    void updateData(bool force) override
    {
        ++updates;
        forced = force;
        FTPicture::updateData(force);
    }

    int updates = 0;
    bool forced = false;
};

// A control whose document is a real one: 8.5 in page with 1 in margins, default paragraph style id 0 at
// the control's default size 12.
struct ParagraphEnv {
    ParagraphEnv()
    {
        document = std::make_unique<FTDocument>(&control, Color::white());
        control.doc = document.get();
    }

    // A new paragraph in the default style, its items replaced by those the notation names, positions
    // numbered and every flag clear.
    //   text@N   a run of that text (no blanks) at size N; "@N" is an empty run
    //   ...!     the run is saved;   ...~   the run is a link
    //   TAB, PIC, MRK   a tab, a picture, a marker
    template <typename Paragraph = FTParagraph>
    std::shared_ptr<Paragraph> make(const QString& notation)
    {
        auto p = std::make_shared<Paragraph>(&control, int64_t(0), int64_t(0));
        p->clearItems(-1);
        for (const QString& token : notation.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            p->addObjectFast(item(token));
        p->updatePositions(true);
        p->reset();
        p->dirty = false;
        p->spellingDirty = false;
        return p;
    }

    std::shared_ptr<FTObject> item(QString token)
    {
        if (token == QLatin1String("TAB"))
            return std::make_shared<FTTab>(&control, true);
        if (token == QLatin1String("PIC"))
            return std::make_shared<TestPicture>(&control);
        if (token == QLatin1String("MRK"))
            return std::make_shared<FTMarker>(&control, 1);
        return run(token);
    }

    std::shared_ptr<FTStyleRun> run(QString token)
    {
        bool saved = false;
        bool link = false;
        while (token.endsWith(QLatin1Char('!')) || token.endsWith(QLatin1Char('~'))) {
            (token.endsWith(QLatin1Char('!')) ? saved : link) = true;
            token.chop(1);
        }
        const qsizetype at = token.lastIndexOf(QLatin1Char('@'));
        auto r = std::make_shared<FTStyleRun>(&control, Text::toU32(token.left(at)), true, -1);
        r->changeSize(token.mid(at + 1).toLongLong());
        if (link)
            r->ChangeHyperLink(QStringLiteral("https://example.org/"), false);
        r->setSaveState(saved);
        return r;
    }

    // The notation of the paragraph's items.
    static std::string describe(FTParagraph& p)
    {
        QStringList out;
        for (int64_t i = 0; i < p.getItemCount(); ++i)
            out << describe(p.getItem(i).get());
        return out.join(QLatin1Char(' ')).toStdString();
    }

    static QString describe(FTObject* item)
    {
        if (auto* r = dynamic_cast<FTStyleRun*>(item)) {
            QString s = Text::fromU32(r->getText(false)) + QLatin1Char('@') + QString::number(r->fontSize());
            if (r->isSaved())
                s += QLatin1Char('!');
            if (r->isHyperlink())
                s += QLatin1Char('~');
            return s;
        }
        if (dynamic_cast<FTTab*>(item))
            return QStringLiteral("TAB");
        if (dynamic_cast<FTPicture*>(item))
            return QStringLiteral("PIC");
        if (dynamic_cast<FTMarker*>(item))
            return QStringLiteral("MRK");
        return QStringLiteral("?");
    }

    FakeControl control;
    std::unique_ptr<FTDocument> document;
};
