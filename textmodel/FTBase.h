// The root of every formatted-text model object: its owning control, that control's document and a host tag.
#pragma once

#include <any>
#include <memory>

class FTControl;
class FTDocument;
class XmlElement;

// Objects are shared through std::shared_ptr (enable_shared_from_this lets an item answer itself from
// clone). Both references are non-owning: the control owns its document and outlives the objects it owns.
class FTBase : public std::enable_shared_from_this<FTBase> {
public:
    // Sets nothing: no control, no document.
    FTBase() = default;
    // Ties the object to `parentControl` and its current document; throws NilObjectException without one.
    explicit FTBase(FTControl* parentControl);
    // Ties the object to `parentControl` and the given document (which may be none).
    FTBase(FTControl* parentControl, FTDocument* doc);
    virtual ~FTBase() = default;

    // Checks the object's own consistency; nothing to check at the root.
    virtual void audit() {}
    // The root answers none; kinds that can be copied answer their copy.
    virtual std::shared_ptr<FTBase> clone();
    // Copies the tag into `target` (the same value, an object held in it is shared).
    virtual void copy(FTBase* target);
    // Writes the host's text for the tag as Base64 attribute "tg"; nothing when the host gives no text.
    virtual void getXMLTagData(XmlElement* element);
    // Moves the object to another control and that control's current document.
    virtual void setParent(FTControl* parentControl);

    FTDocument* doc = nullptr;
    FTControl* parentControl = nullptr;
    // A free value of the host application, carried by copies.
    std::any tag;

protected:
    // The owning control, or NilObjectException when there is none.
    FTControl& control() const;
};
