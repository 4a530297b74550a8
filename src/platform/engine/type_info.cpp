/*
 * Looks up members and ancestry by walking base pointers from a class to its root, and keeps the
 * process-wide list of reflected classes. The list stores addresses, so a registered TypeInfo must
 * stay alive as long as the list is used.
 */
#include "platform/engine/type_info.h"

#include <algorithm>

namespace kerbside {

// The most derived class is searched first, so a field hides one of the same name in a base.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OperationInfo& o : t->operations)
            if (o.name == operation) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace {
// A function-local static is built on the first call, so registration does not depend on the order
// of static initialisation.
std::vector<const TypeInfo*>& Types() {
    static std::vector<const TypeInfo*> types;
    return types;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& type) {
    auto& types = Types();
    if (std::find(types.begin(), types.end(), &type) == types.end()) types.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (const TypeInfo* t : Types())
        if (t->name == name) return t;
    return nullptr;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return Types();
}

void TypeRegistry::ResetStatics() {
    for (const TypeInfo* t : Types())
        for (const auto& reset : t->resets) reset();
}

}  // namespace kerbside
