/*
 * Turns catalog JSON into typed values and words the first problem found. A loader parses a file
 * with ReadCatalogFile, wraps an object in a CatalogReader and calls one read method per field.
 * Each read finds its value through Member, checks it, and either stores it or hands the problem
 * to Fail, which blocks the reads that follow. The reader keeps references to the JSON object and
 * the error string, so both must outlive it.
 */
#include "Code/Data/CatalogReader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Code/Data/Item.h"

namespace Code {

using Json = nlohmann::json;

namespace {

// Words a wrong value for an error line: 5 becomes "the number 5" and "abc" becomes the text with
// its quotes. Arrays and objects are named by type only, which keeps their contents out of the
// message.
std::string Describe(const Json& value) {
    if (value.is_number()) return "the number " + value.dump();
    if (value.is_string()) return "the text " + value.dump();
    if (value.is_boolean()) return value.dump();
    if (value.is_null()) return "null";
    return std::string("an ") + value.type_name();  // array or object
}

// Gives -1 for anything but a hex digit, so a bad character cannot be taken for 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, and alpha keeps its preset 1 because no
// fourth pair is read. On failure out is unchanged.
bool ParseHexColor(const std::string& text, Engine::Color& out) {
    // These lengths leave 6 or 8 characters after '#', so the loop can read text[i + 1] and fills
    // at most four channels.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = float(hi * 16 + lo) / 255.f;
    }
    out = Engine::Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

std::optional<Json> ReadCatalogFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::stringstream buffer;
    // An empty file leaves an empty string, which the parser rejects, so it is reported as invalid
    // JSON.
    buffer << in.rdbuf();
    try {
        return Json::parse(buffer.str());
    } catch (const Json::exception& e) {
        error = file.string() + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
}

// A value that is not an object fails right here, which turns every later read into a no-op.
CatalogReader::CatalogReader(const Json& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error), isObject_(object.is_object()) {
    if (!isObject_) Fail("expected an object, got " + Describe(object));
}

// The first problem wins; later calls leave its message in place.
void CatalogReader::Fail(const std::string& problem) {
    if (failed_) return;
    failed_ = true;
    error_ = where_ + ": " + problem;
}

// Returns null only for an absent member. A member written as JSON null is found, so it fails the
// type checks instead of counting as left out.
const Json* CatalogReader::Member(const char* name) const {
    if (!isObject_) return nullptr;
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

void CatalogReader::Int(const char* name, int32_t& out, bool required, int32_t min, int32_t max) {
    if (failed_) return;
    const Json* v = Member(name);
    if (!v) {
        if (required) Fail(std::string("field '") + name + "' is missing; expected an integer");
        return;
    }
    // The wording for error lines: min 0 alone gives " of at least 0", 1 with 5 gives " from 1 to
    // 5", and the default min gives no phrase.
    std::string range = min == INT32_MIN
                            ? ""
                            : (max == INT32_MAX ? " of at least " + std::to_string(min)
                                                : " from " + std::to_string(min) + " to " + std::to_string(max));
    // A number written as 3.0 is parsed as floating point and is refused here.
    if (!v->is_number_integer()) {
        Fail(std::string("field '") + name + "': expected an integer" + range + ", got " + Describe(*v));
        return;
    }
    int64_t value = 0;
    bool inRange = true;
    // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
    // would become -1 and could pass the range test, so the upper limit is tested on the unsigned
    // value first.
    if (v->is_number_unsigned()) {
        const uint64_t u = v->get<uint64_t>();
        inRange = u <= uint64_t(INT32_MAX);
        value = inRange ? int64_t(u) : 0;
    } else {
        value = v->get<int64_t>();
    }
    inRange = inRange && value >= min && value <= max;
    if (!inRange) {
        Fail(std::string("field '") + name + "': expected an integer" +
             (range.empty() ? " in the 32-bit range" : range) + ", got " + v->dump());
        return;
    }
    out = int32_t(value);
}

void CatalogReader::Float(const char* name, float& out, bool required, float min) {
    if (failed_) return;
    const Json* v = Member(name);
    if (!v) {
        if (required) Fail(std::string("field '") + name + "' is missing; expected a number");
        return;
    }
    if (!v->is_number()) {
        Fail(std::string("field '") + name + "': expected a number, got " + Describe(*v));
        return;
    }
    // The test follows the narrowing because a value such as 1e39 fits a double but not a float.
    const float f = float(v->get<double>());
    if (!std::isfinite(f) || f < min) {
        Fail(std::string("field '") + name + "': expected a finite number of at least " + Json(min).dump() + ", got " +
             v->dump());
        return;
    }
    out = f;
}

void CatalogReader::Bool(const char* name, bool& out, bool required) {
    if (failed_) return;
    const Json* v = Member(name);
    if (!v) {
        if (required) Fail(std::string("field '") + name + "' is missing; expected true or false");
        return;
    }
    if (!v->is_boolean()) {
        Fail(std::string("field '") + name + "': expected true or false, got " + Describe(*v));
        return;
    }
    out = v->get<bool>();
}

void CatalogReader::String(const char* name, std::string& out, bool required, bool nonEmpty) {
    if (failed_) return;
    const Json* v = Member(name);
    if (!v) {
        if (required) Fail(std::string("field '") + name + "' is missing; expected text");
        return;
    }
    // The type is tested first because get_ref throws on a value that is not text. Empty text
    // passes unless nonEmpty is set.
    if (!v->is_string() || (nonEmpty && v->get_ref<const std::string&>().empty())) {
        Fail(std::string("field '") + name + "': expected " + (nonEmpty ? "non-empty " : "") + "text, got " +
             Describe(*v));
        return;
    }
    out = v->get<std::string>();
}

void CatalogReader::RarityField(const char* name, Code::Rarity& out, bool required) {
    if (failed_) return;
    const Json* v = Member(name);
    if (!v) {
        if (required) Fail(std::string("field '") + name + "' is missing; expected Common, Rare, Epic or Legendary");
        return;
    }
    if (!v->is_string() || !ParseRarity(v->get_ref<const std::string&>(), out))
        Fail(std::string("field '") + name + "': expected \"Common\", \"Rare\", \"Epic\" or \"Legendary\", got " +
             Describe(*v));
}

void CatalogReader::ColorField(const char* name, Engine::Color& out, bool required) {
    if (failed_) return;
    const Json* v = Member(name);
    if (!v) {
        if (required)
            Fail(std::string("field '") + name + "' is missing; expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (!v->is_string() || !ParseHexColor(v->get_ref<const std::string&>(), out))
        Fail(std::string("field '") + name + "': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(*v));
}

// For Name the flag is passed twice: it makes the field required and also refuses empty text.
void CatalogReader::ItemFields(Item& item, bool idAndPrice) {
    if (idAndPrice) {
        Int("ID", item.ID, true);
        Int("Price", item.Price, true, 0);
    }
    String("Name", item.Name, idAndPrice, idAndPrice);
    String("Description", item.Description, false);
    RarityField("Rarity", item.Rarity, idAndPrice);
    Bool("IsReward", item.IsReward, false);
    Int("RewardCount", item.RewardCount, false, 0);
    String("Sprite", item.Sprite, false);
    // A rule across two fields, so it runs after both reads. An absent RewardCount leaves the
    // item's own value, 0 by default, so IsReward true without a count fails here.
    if (!failed_ && item.IsReward && item.RewardCount < 1)
        Fail("field 'RewardCount': expected at least 1 for an item with IsReward true, got " +
             std::to_string(item.RewardCount));
}

// The list has to name every field the loader reads, or valid entries would fail. The search stops
// at the first unknown member and quotes the accepted names in the message.
void CatalogReader::OnlyKnown(std::initializer_list<const char*> names) {
    if (failed_ || !isObject_) return;
    for (auto& [key, value] : object_.items()) {
        bool known = false;
        for (const char* n : names) known = known || key == n;
        if (!known) {
            std::string list;
            for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
            Fail("unknown field '" + key + "'; expected only " + list);
            return;
        }
    }
}

}  // namespace Code
