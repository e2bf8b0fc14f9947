// The host-string wrapper and the exception layer, against a small fake host that counts its calls.
#include "Exceptions.h"
#include "HostOperations.h"
#include "QRTString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

// Stands for every object the fake host hands out: strings keep their bytes, exceptions keep the
// properties set on them, and refs starts at one for the reference its creator returns.
struct FakeObject {
    std::string bytes;
    int refs = 1;
    std::map<std::string, std::string> strings; // string properties of an exception
    std::map<std::string, int64_t> integers;    // integer properties of an exception
};

// Shared by all the fake operations and reset before each test; live counts objects made and not
// yet freed, so TearDown can tell whether the library gave back every reference it took.
struct FakeHost {
    int dataRequests = 0;
    int dataDisposals = 0;
    bool giveNoBytes = false;
    FakeObject* raised = nullptr;
    int live = 0;
} fake;

// A handle is just the fake object's pointer cast, so no lookup table is needed.
FakeObject* from(GmObject* o) { return reinterpret_cast<FakeObject*>(o); }
GmObject* handle(FakeObject* o) { return reinterpret_cast<GmObject*>(o); }

// The encoding is ignored, and exactly length bytes are copied, so the string does not stop at a
// zero byte.
GmObject* buildString(const char* bytes, uint32_t length, uint32_t)
{
    ++fake.live;
    auto* s = new FakeObject;
    s->bytes.assign(bytes, length);
    return handle(s);
}
void retainObject(GmObject* o) { ++from(o)->refs; }
void releaseObject(GmObject* o)
{
    if (--from(o)->refs == 0) {
        --fake.live;
        delete from(o);
    }
}
uint32_t stringEncoding(GmObject*) { return GM_ENCODING_UTF8; }
// Every request is counted, failing ones too; with giveNoBytes set it returns 0 and leaves out
// untouched, otherwise out points into the object's own bytes.
int32_t getStringData(GmObject* s, uint32_t, GmStringData* out)
{
    ++fake.dataRequests;
    if (fake.giveNoBytes)
        return 0;
    out->data = from(s)->bytes.c_str();
    out->length = from(s)->bytes.size();
    return 1;
}
void disposeStringData(GmStringData*) { ++fake.dataDisposals; }
// A null handle compares as an empty string, and the sign comes from std::string::compare.
int32_t compareStrings(GmObject* a, GmObject* b)
{
    const std::string none;
    return (a ? from(a)->bytes : none).compare(b ? from(b)->bytes : none);
}
// The class handle is the name pointer itself; newInstance never looks at it.
GmClass* classByName(const char* name) { return reinterpret_cast<GmClass*>(const_cast<char*>(name)); }
GmObject* newInstance(GmClass*)
{
    ++fake.live;
    return handle(new FakeObject);
}
int32_t setStringProperty(GmObject* o, const char* name, GmObject* value)
{
    from(o)->strings[name] = from(value)->bytes;
    return 1;
}
int32_t setIntegerProperty(GmObject* o, const char* name, int64_t value)
{
    from(o)->integers[name] = value;
    return 1;
}
// Takes its own reference, as a host holding the raised object would; the test or TearDown gives
// it back.
void raiseException(GmObject* o)
{
    retainObject(o);
    fake.raised = from(o);
}

// Names with no fake operation resolve to nullptr.
void* resolve(const char* name)
{
    static const std::map<std::string, void*> ops = {
        {GM_OP_BUILD_STRING, reinterpret_cast<void*>(&buildString)},
        {GM_OP_RETAIN_OBJECT, reinterpret_cast<void*>(&retainObject)},
        {GM_OP_RELEASE_OBJECT, reinterpret_cast<void*>(&releaseObject)},
        {GM_OP_STRING_ENCODING, reinterpret_cast<void*>(&stringEncoding)},
        {GM_OP_GET_STRING_DATA, reinterpret_cast<void*>(&getStringData)},
        {GM_OP_DISPOSE_STRING_DATA, reinterpret_cast<void*>(&disposeStringData)},
        {GM_OP_COMPARE_STRINGS, reinterpret_cast<void*>(&compareStrings)},
        {GM_OP_CLASS_BY_NAME, reinterpret_cast<void*>(&classByName)},
        {GM_OP_NEW_INSTANCE, reinterpret_cast<void*>(&newInstance)},
        {GM_OP_SET_STRING_PROPERTY, reinterpret_cast<void*>(&setStringProperty)},
        {GM_OP_SET_INTEGER_PROPERTY, reinterpret_cast<void*>(&setIntegerProperty)},
        {GM_OP_RAISE_EXCEPTION, reinterpret_cast<void*>(&raiseException)},
    };
    const auto it = ops.find(name);
    return it == ops.end() ? nullptr : it->second;
}

class QRTStringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Host::SetResolver(&resolve);
        RegisterExceptions();
        // Reset last, so every counter starts at zero for the test body.
        fake = FakeHost{};
    }
    void TearDown() override
    {
        // Gives back the reference raiseException took before counting leaks.
        if (fake.raised)
            releaseObject(handle(fake.raised));
        fake.raised = nullptr;
        EXPECT_EQ(fake.live, 0) << "every reference the library took is given back";
    }
};

} // namespace

TEST_F(QRTStringTest, BytesAreFetchedOnceAndSharedByCopies)
{
    {
        QRTString a("word", 4, GM_ENCODING_UTF8);
        const char* bytes = a.CString();
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(a.Length(), 4u);
        QRTString b(a);
        QRTString c;
        c = b;
        EXPECT_EQ(b.CString(), bytes);
        EXPECT_EQ(c.CString(), bytes);
        // The copy and the assignment reuse the bytes a fetched, so the host is asked only once.
        EXPECT_EQ(fake.dataRequests, 1);
        QRTString moved(std::move(a));
        EXPECT_EQ(moved.CString(), bytes);
        // The move leaves a holding no object.
        EXPECT_EQ(a.get(), nullptr);
    }
    // The bytes go back once, when the last wrapper sharing them goes.
    EXPECT_EQ(fake.dataDisposals, 1);
}

// A failed fetch is not remembered: CString fails (1), Length fails (2), then CString succeeds
// (3).
TEST_F(QRTStringTest, WithoutBytesTheHostIsAskedAgain)
{
    QRTString a("word", 4, GM_ENCODING_UTF8);
    fake.giveNoBytes = true;
    EXPECT_EQ(a.CString(), nullptr);
    EXPECT_EQ(a.Length(), 0u);
    EXPECT_EQ(fake.dataRequests, 2);
    fake.giveNoBytes = false;
    EXPECT_STREQ(a.CString(), "word");
    EXPECT_EQ(fake.dataRequests, 3);
    // Nothing is disposed yet, because a still holds its bytes; disposal happens when the last
    // wrapper goes.
    EXPECT_EQ(fake.dataDisposals, 0);
}

TEST_F(QRTStringTest, OwnershipAndOrder)
{
    QRTString a("apple", 5, GM_ENCODING_UTF8);
    QRTString b;
    // TakeOwnership adopts the reference buildString returned, so refs stays at one and live
    // reaches zero at teardown.
    b.TakeOwnership(buildString("banana", 6, GM_ENCODING_UTF8)); // no second reference taken
    // Ordering uses the host comparison, byte by byte: "apple" sorts before "banana".
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    swap(a, b);
    EXPECT_STREQ(a.CString(), "banana");
    *b.AsRef() = buildString("cherry", 6, GM_ENCODING_UTF8); // a host call storing its result
    EXPECT_STREQ(b.CString(), "cherry");
}

// An empty message and an error number of 0 each leave their property unset; "x" with 13 sets
// both.
TEST_F(QRTStringTest, RaisingSetsOnlyWhatIsGiven)
{
    const struct {
        void (*raise)();
        const char* message; // null: "Message" left as the host made it
        int64_t errorNumber; // 0: "ErrorNumber" left as the host made it
    } cases[] = {
        {[] { RaiseIOException("Couldn't open user dictionary", 0); }, "Couldn't open user dictionary", 0},
        {[] { RaiseIOException("x", 13); }, "x", 13},
        {[] { RaiseNilObjectException(""); }, nullptr, 0},
        {[] { RaisePlatformNotSupportedException("p", 0); }, "p", 0},
    };
    for (const auto& c : cases) {
        c.raise();
        ASSERT_NE(fake.raised, nullptr);
        EXPECT_EQ(fake.raised->strings.count("Message"), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(fake.raised->strings["Message"], c.message);
        }
        EXPECT_EQ(fake.raised->integers.count("ErrorNumber"), c.errorNumber ? 1u : 0u);
        if (c.errorNumber) {
            EXPECT_EQ(fake.raised->integers["ErrorNumber"], c.errorNumber);
        }
        // Releasing after each case keeps live balanced and lets the next case see only its own
        // exception.
        releaseObject(handle(fake.raised));
        fake.raised = nullptr;
    }
}
