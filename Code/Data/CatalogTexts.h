#pragma once
// The text keys of a catalog entry's name and description in the text tables:
// "skin.<id>.name", "weapon.<id>.description", ...
#include <string>

namespace Code::CatalogTexts {

inline std::string SkinKey(int id, const char* field) { return "skin." + std::to_string(id) + "." + field; }
inline std::string WeaponKey(int id, const char* field) { return "weapon." + std::to_string(id) + "." + field; }

}  // namespace Code::CatalogTexts
