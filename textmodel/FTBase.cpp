// The root of every formatted-text model object.
#include "FTBase.h"

#include "FTControl.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlElement.h"

FTBase::FTBase(FTControl* parentControl)
{
    // Going through setParent means a null control throws NilObjectException before a document is
    // taken.
    setParent(parentControl);
}

FTBase::FTBase(FTControl* parentControl, FTDocument* doc) : doc(doc), parentControl(parentControl) {}

// The rare block is cloned, not shared, so later tag changes on the copy leave the original alone;
// a missing block stays missing.
FTBase::FTBase(const FTBase& other)
    : std::enable_shared_from_this<FTBase>(other), doc(other.doc), parentControl(other.parentControl),
      rare(other.rare ? other.rare->clone() : nullptr)
{
}

FTBase& FTBase::operator=(const FTBase& other)
{
    if (this != &other) {
        doc = other.doc;
        parentControl = other.parentControl;
        rare = other.rare ? other.rare->clone() : nullptr;
    }
    return *this;
}

const std::any& FTBase::tag() const
{
    // A static empty value gives tag() something to return by reference without making a block.
    static const std::any none;
    return rare ? rare->tag : none;
}

void FTBase::setTag(std::any value)
{
    // Clearing a tag when no block exists makes none. Otherwise the block is found or made,
    // written, and let go again if the write left it idle.
    if (!value.has_value() && !rare)
        return;
    rareBlockOf<Rare>().tag = std::move(value);
    dropRareIfIdle();
}

std::shared_ptr<FTBase> FTBase::clone()
{
    return nullptr;
}

void FTBase::copy(FTBase* target)
{
    requireObject(target, "copy target");
    target->setTag(tag());
}

void FTBase::getXMLTagData(XmlElement* element)
{
    // The control turns the tag into text. An empty result writes nothing and is checked before
    // the element, so a null element throws only when there is text to write.
    const QString text = control().callXmlEncodeTag(this);
    if (text.isEmpty())
        return;
    if (element == nullptr || element->isNull())
        throw NilObjectException(QStringLiteral("element is nil"));
    // The text is encoded as UTF-8 and then Base64, whose output is ASCII, so reading it as
    // Latin-1 keeps it intact.
    element->setAttribute(QStringLiteral("tg"), QString::fromLatin1(Text::toBase64(text.toUtf8())));
}

void FTBase::setParent(FTControl* control)
{
    // Cleared first: without a new control the object is left with none, and its document as it was.
    parentControl = nullptr;
    requireObject(control, "control");
    parentControl = control;
    doc = control->getDoc();
}

FTControl& FTBase::control() const
{
    if (parentControl == nullptr)
        throw NilObjectException(QStringLiteral("control is nil"));
    return *parentControl;
}
