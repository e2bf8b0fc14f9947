// The root of every formatted-text model object: its owning control, that control's document and a host tag.
#pragma once

#include <any>
#include <memory>
#include <stdexcept>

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
    // A copy holds the same references and its own copy of what the rare block holds (the tag among it).
    FTBase(const FTBase& other);
    FTBase& operator=(const FTBase& other);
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

    // A free value of the host application, carried by copies; empty until the host sets one.
    const std::any& tag() const;
    void setTag(std::any value);

protected:
    // The owning control, or NilObjectException when there is none.
    FTControl& control() const;

    // What few objects hold, kept apart so that the others carry one pointer for it: made by the first
    // write of one of its values and let go of when every value is back to its initial one. Each kind that
    // keeps fields of its own here extends the block and answers its own from makeRare(); the first write
    // makes the least block that holds the value (a host's tag alone takes no room for the rest).
    struct Rare {
        Rare() = default;
        Rare(const Rare&) = default;
        Rare& operator=(const Rare&) = delete;
        virtual ~Rare() = default;
        virtual std::unique_ptr<Rare> clone() const { return std::make_unique<Rare>(*this); }
        // Every value is the initial one: the block can go.
        virtual bool idle() const { return !tag.has_value(); }
        // Takes over the values of a block of a smaller kind that this one extends.
        virtual void takeOver(Rare& smaller) { tag = std::move(smaller.tag); }

        std::any tag;
    };
    // A new block of this kind; a kind whose block is larger overrides it.
    virtual std::unique_ptr<Rare> makeRare() const { return std::make_unique<Rare>(); }
    // The block, or none while every value it holds is initial.
    Rare* rareBlock() const { return rare.get(); }
    // The block as a `Block`: made as one when there is none; a block of a smaller kind is replaced by this
    // kind's, taking over the values it held.
    template <class Block> Block& rareBlockOf()
    {
        if (auto* held = dynamic_cast<Block*>(rare.get()))
            return *held;
        std::unique_ptr<Rare> made = rare ? makeRare() : std::make_unique<Block>();
        auto* block = dynamic_cast<Block*>(made.get());
        if (block == nullptr)
            throw std::logic_error("rare block of the wrong kind");
        if (rare)
            block->takeOver(*rare);
        rare = std::move(made);
        return *block;
    }
    // Lets go of the block when it holds nothing but initial values.
    void dropRareIfIdle()
    {
        if (rare && rare->idle())
            rare.reset();
    }

private:
    std::unique_ptr<Rare> rare;
};
