// Tests of the checks in front of the XML parts of a Word package: hostile XML fails before any handler.
#include "WordPartReader.h"

#include "RuntimeException.h"
#include "VUVImporter.h"

#include <gtest/gtest.h>

namespace {

// Counts StartElement calls and joins the character data, so a test can see whether any handler
// ran before a throw.
class CountingReader : public VUVImporter::WordPartReader {
public:
    int elements = 0;
    QString text;

protected:
    void StartElement(const QString&, const XmlAttributeList&) override { ++elements; }
    void Characters(const QString& t) override { text += t; }
};

QString nested(int64_t depth)
{
    // All openings then all closings, e.g. nested(2) is <a><a></a></a>: depth 2 and two elements.
    return QString(QStringLiteral("<a>")).repeated(depth) + QString(QStringLiteral("</a>")).repeated(depth);
}

} // namespace

TEST(WordPartReaderTest, EntityDeclarationsAreRefusedBeforeAnyHandlerRuns)
{
    // The classic expansion bomb: ten levels of ten references each.
    QString dtd = QStringLiteral("<!DOCTYPE w:document [<!ENTITY e0 \"lol\">");
    // Each e_i is ten references to e_(i-1), so e10 would expand to 10^10 copies of "lol".
    for (int i = 1; i <= 10; ++i)
        dtd += QStringLiteral("<!ENTITY e%1 \"%2\">").arg(i).arg(QStringLiteral("&e%1;").arg(i - 1).repeated(10));
    dtd += QStringLiteral("]>");
    const QString bomb = QStringLiteral("<?xml version=\"1.0\"?>") + dtd
        + QStringLiteral("<w:document><w:t>&e10;</w:t></w:document>");
    CountingReader reader;
    EXPECT_THROW(reader.parsePart(bomb), XmlException);
    // Zero elements shows the refusal comes before the first start tag reaches a handler.
    EXPECT_EQ(reader.elements, 0);
    EXPECT_TRUE(reader.text.isEmpty());

    // An external entity is refused the same way.
    CountingReader external;
    EXPECT_THROW(external.parsePart(QStringLiteral("<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><d>&x;</d>")),
                 XmlException);
    EXPECT_TRUE(external.text.isEmpty());
}

TEST(WordPartReaderTest, NestingIsBounded)
{
    CountingReader deep;
    EXPECT_THROW(deep.parsePart(nested(100000)), XmlException);
    EXPECT_EQ(deep.elements, 0);

    CountingReader limit;
    EXPECT_NO_THROW(limit.parsePart(nested(VUVImporter::kMaxElementDepth)));
    // One element per level, so exactly kMaxElementDepth start tags pass at the limit.
    EXPECT_EQ(limit.elements, VUVImporter::kMaxElementDepth);
    CountingReader over;
    EXPECT_THROW(over.parsePart(nested(VUVImporter::kMaxElementDepth + 1)), XmlException);
}

TEST(WordPartReaderTest, ElementCountIsBounded)
{
    // kMaxElements <t/> elements plus the enclosing <d> make one element over the bound.
    const QString many = QStringLiteral("<d>") + QString(QStringLiteral("<t/>")).repeated(VUVImporter::kMaxElements)
        + QStringLiteral("</d>");
    CountingReader over;
    // Too many elements is reported as an unsupported format, not an XML error, and is still found
    // before any handler runs.
    EXPECT_THROW(over.parsePart(many), UnsupportedFormatException);
    EXPECT_EQ(over.elements, 0);
}

TEST(WordPartReaderTest, MalformedXmlIsReportedAfterTheHandlersOfWhatCameBefore)
{
    CountingReader reader;
    EXPECT_THROW(reader.parsePart(QStringLiteral("<d><p>one</p><p>two</d>")), XmlException);
    // Unlike the limits, well-formedness is found while parsing: d, both p elements and their text
    // reach the handlers before the mismatched </d> throws.
    EXPECT_EQ(reader.elements, 3);
    EXPECT_EQ(reader.text, QStringLiteral("onetwo"));

    // An undeclared entity is an error, never an expansion.
    CountingReader undeclared;
    EXPECT_THROW(undeclared.parsePart(QStringLiteral("<d>&lol;</d>")), XmlException);
}
