/*
 * Keeps the dialog templates in one map by id, created on first use so that Registration objects
 * can fill it during static initialisation.
 */
#include "DialogTemplate.h"

#include <map>

namespace {

std::map<UINT, DialogTemplate>& Templates() {
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}

} // namespace

void DialogTemplate::Register(UINT id, DialogTemplate dialogTemplate) {
    Templates().insert_or_assign(id, std::move(dialogTemplate));
}

const DialogTemplate* DialogTemplate::Find(UINT id) {
    const auto found = Templates().find(id);
    return found != Templates().end() ? &found->second : nullptr;
}
