// A plug-in library that breaks the contract in one chosen way, for the host's refusal tests.
#include "GlossmarkPluginApi.h"

namespace {

// Every method entry points here. It returns nil whatever the arguments are, so the two classes
// differ only in their declarations.
GmValue Nothing(GmObject*, const GmValue*, int32_t) { return GmValue{GM_VALUE_NIL, 0, nullptr}; }

const GmMethodDefinition kGood[] = {{"Fine() As Integer", Nothing, 0}};
#if defined(FAKE_BAD_DECLARATION)
// With FAKE_BAD_DECLARATION defined, the one declaration of the second class lacks its closing
// parenthesis. Otherwise it is the same as kGood.
const GmMethodDefinition kMethods[] = {{"Broken(x As Integer", Nothing, 0}};
#else
const GmMethodDefinition kMethods[] = {{"Fine() As Integer", Nothing, 0}};
#endif

// kFirst always carries the well-formed table. Any refusal can therefore come only from kSecond's
// method.
const GmClassDefinition kFirst = {GM_CLASS_RECORD_VERSION, "FakeFirst", nullptr, 0, 0, nullptr, nullptr, 0,
                                  kGood, 1, nullptr, 0};
const GmClassDefinition kSecond = {GM_CLASS_RECORD_VERSION, "FakeSecond", nullptr, 0, 0, nullptr, nullptr, 0,
                                   kMethods, 1, nullptr, 0};

} // namespace

// Each operation is looked up through resolve and cast to its function type. The version is
// registered first, then kFirst and kSecond in that order.
extern "C" GLOSSMARK_EXPORT void PluginMain(GmResolver resolve)
{
    reinterpret_cast<GmRegisterPluginVersion>(resolve(GM_OP_REGISTER_PLUGIN_VERSION))(FAKE_PLUGIN_VERSION);
    auto registerClass = reinterpret_cast<GmRegisterClass>(resolve(GM_OP_REGISTER_CLASS));
    registerClass(&kFirst);
    registerClass(&kSecond);
}
