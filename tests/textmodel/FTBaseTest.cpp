// Tests of the model root: control and document references, the tag and its XML attribute.
#include "FTBase.h"

#include "FakeControl.h"
#include "RuntimeException.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

TEST(FTBase, RootCloneIsNone)
{
    FTBase root;
    EXPECT_EQ(root.clone(), nullptr);
}

TEST(FTBase, CopySharesTheTagValueAndLeavesTheSource)
{
    // Given a source whose tag holds an object
    auto shared = std::make_shared<int>(7);
    FTBase source;
    source.setTag(shared);
    FTBase target;
    target.setTag(3);

    // When it is copied
    source.copy(&target);

    // Then both hold the very same object
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(target.tag()).get(), shared.get());
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(source.tag()).get(), shared.get());
    EXPECT_THROW(source.copy(nullptr), NilObjectException);
}

TEST(FTBase, SetParentTakesTheOtherControlsDocument)
{
    FakeControl first;
    FakeControl second;
    FakeDocument explicitDoc;

    FTBase object(&first, &explicitDoc);
    EXPECT_EQ(object.doc, &explicitDoc);

    object.setParent(&second);
    EXPECT_EQ(object.parentControl, &second);
    EXPECT_EQ(object.doc, &second.document);
}

TEST(FTBase, MissingControlIsANilObject)
{
    EXPECT_THROW(FTBase(static_cast<FTControl*>(nullptr)), NilObjectException);

    // Given an object of a control, when it is moved to no control,
    // then it fails with the control cleared and the document kept
    FakeControl control;
    FTBase object(&control);
    EXPECT_THROW(object.setParent(nullptr), NilObjectException);
    EXPECT_EQ(object.parentControl, nullptr);
    EXPECT_EQ(object.doc, &control.document);

    // A document of none is accepted
    FTBase noDoc(&control, nullptr);
    EXPECT_EQ(noDoc.doc, nullptr);
}

TEST(FTBase, TagAttributeIsTheHostsTextInBase64)
{
    struct Case {
        const char* hostText; // nullptr: the host does not handle the hook
        bool written;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, false, ""},
        {"", false, ""},
        {"hello", true, "aGVsbG8="},
    };
    for (const Case& c : cases) {
        FakeControl control;
        if (c.hostText)
            control.encodeTag = [&](FTBase*) { return QString::fromUtf8(c.hostText); };
        FTBase object(&control);
        XmlDocument xml;
        XmlElement element = xml.setRoot(QStringLiteral("e"));

        object.getXMLTagData(&element);

        EXPECT_EQ(element.hasAttribute(QStringLiteral("tg")), c.written) << c.expected;
        EXPECT_EQ(element.getAttribute(QStringLiteral("tg")), QString::fromLatin1(c.expected));
    }
}

TEST(FTBase, TagAttributeNeedsAControlAndAnElementToWriteTo)
{
    FTBase bare;
    XmlDocument xml;
    XmlElement element = xml.setRoot(QStringLiteral("e"));
    EXPECT_THROW(bare.getXMLTagData(&element), NilObjectException);

    FakeControl control;
    FTBase quiet(&control);
    EXPECT_NO_THROW(quiet.getXMLTagData(nullptr)); // nothing to write

    control.encodeTag = [](FTBase*) { return QStringLiteral("x"); };
    EXPECT_THROW(quiet.getXMLTagData(nullptr), NilObjectException);
}
