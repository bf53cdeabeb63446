#include "Code/Data/Item.h"

namespace Code {

std::string Item::ID_Name() const {
    std::string name = Name;
    for (char& c : name) {
        if (c == '-' || c == ' ') c = '_';
        else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');  // bytes of UTF-8 text stay as they are
    }
    return std::to_string(ID) + "_" + name;
}

}  // namespace Code
