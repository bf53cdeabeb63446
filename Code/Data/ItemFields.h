#pragma once
// The catalog fields of a skin or weapon component, as authored on its template.
#include "Code/Data/Item.h"
#include "engine/core/Fields.h"

template <>
struct Engine::EnumNames<Code::Rarity> {
    static constexpr const char* names[] = {"Common", "Rare", "Epic", "Legendary"};
};

namespace Code {

inline void VisitItemFields(Engine::FieldVisitor& v, Item& item) {
    v("ID", item.ID);
    v("Price", item.Price);
    v("Name", item.Name);
    v("Description", item.Description);
    v("Rarity", item.Rarity);
    v("IsReward", item.IsReward);
    v("RewardCount", item.RewardCount);
    v("Sprite", item.Sprite);
}

}  // namespace Code
