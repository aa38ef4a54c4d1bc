/*
 * Turns the two login texts into FBProfile values. Each reader parses the text into a document,
 * walks down to the members it needs through the small helpers, and fills a local value that
 * reaches the caller only after the last check has passed. The helpers hand a path text along in
 * `where`, so the reason in `error` names the place that failed. Pointers they return point into
 * the document and are valid only while it lives; the strings are copied out.
 */
#include "Services/FBProfile.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <limits>

namespace {

using Value = rapidjson::Value;

// The member `name` of `object` when it is of the kind asked for, else null and the reason.
const Value* member(const Value& object, const char* name, std::string& error, const std::string& where) {
    // FindMember may only be called on an object, so the kind is checked first. The kind of the
    // member found is left to the caller.
    if (!object.IsObject()) {
        error = where + " is not an object";
        return nullptr;
    }
    const auto found = object.FindMember(name);
    if (found == object.MemberEnd()) {
        error = where + " has no \"" + name + "\"";
        return nullptr;
    }
    return &found->value;
}

bool readString(const Value& object, const char* name, std::string& out, std::string& error,
                const std::string& where) {
    const Value* value = member(object, name, error, where);
    if (!value)
        return false;
    if (!value->IsString()) {
        error = where + "'s \"" + name + "\" is not a string";
        return false;
    }
    // Copied with its length, so a zero character inside the JSON string does not cut it short.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool readScore(const Value& object, std::int32_t& out, std::string& error, const std::string& where) {
    const Value* value = member(object, "score", error, where);
    if (!value)
        return false;
    // IsInt refuses fractions and numbers beyond 32 bits, such as 2147483648, so GetInt below
    // cannot lose anything.
    if (!value->IsInt()) {
        error = where + "'s \"score\" is not a 32-bit integer";
        return false;
    }
    out = value->GetInt();
    return true;
}

bool readPicture(const Value& object, std::string& url, std::string& error, const std::string& where) {
    const Value* picture = member(object, "picture", error, where);
    // The path grows with each step: a profile whose picture lacks "data" gives the reason: the
    // profile.picture has no "data". A null from one step skips the next, so the first reason is
    // kept.
    const Value* data = picture ? member(*picture, "data", error, where + ".picture") : nullptr;
    return data && readString(*data, "url", url, error, where + ".picture.data");
}

// "data" of `object`'s member `name`, when it is an array.
const Value* dataArray(const Value& object, const char* name, std::string& error, const std::string& where) {
    const Value* outer = member(object, name, error, where);
    const Value* data = outer ? member(*outer, "data", error, where + "." + name) : nullptr;
    if (data && !data->IsArray()) {
        error = where + "." + name + ".data is not an array";
        return nullptr;
    }
    return data;
}

bool parseDocument(const std::string& text, rapidjson::Document& document, std::string& error) {
    // Iterative: a deeply nested text from the host cannot run the parser out of stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) + " at " +
                std::to_string(document.GetErrorOffset());
        return false;
    }
    return true;
}

}  // namespace

bool parseMyProfile(const std::string& text, FBProfile& profile, std::string& error) {
    rapidjson::Document document;
    if (!parseDocument(text, document, error))
        return false;
    // Filled in place of `profile`, which therefore stays unchanged on each failing return.
    FBProfile read;
    if (!readString(document, "id", read.id, error, "the profile") ||
        !readString(document, "first_name", read.firstName, error, "the profile") ||
        !readPicture(document, read.pictureUrl, error, "the profile"))
        return false;
    const Value* scores = dataArray(document, "score", error, "the profile");
    if (!scores)
        return false;
    // Checked before element 0 is taken, since indexing an empty array is not allowed. Elements
    // after the first are ignored.
    if (scores->Empty()) {
        error = "the profile's score.data is empty";
        return false;
    }
    if (!readScore((*scores)[0], read.score, error, "the profile's score.data[0]"))
        return false;
    // Replaces the whole profile, so a rank it held goes back to 0.
    profile = read;
    return true;
}

bool parseFriendsProfiles(const std::string& text, std::vector<FBProfile>& friends, std::string& error) {
    rapidjson::Document document;
    if (!parseDocument(text, document, error))
        return false;
    const Value* scores = dataArray(document, "scores", error, "the friends' text");
    if (!scores)
        return false;
    // Gathers the entries apart from `friends`, so that one bad entry near the end leaves the
    // caller's list as it was. An empty array is accepted and adds nothing.
    std::vector<FBProfile> read;
    for (rapidjson::SizeType i = 0; i < scores->Size(); ++i) {
        const std::string where = "friend " + std::to_string(i);
        const Value& entry = (*scores)[i];
        FBProfile person;
        if (!readScore(entry, person.score, error, where))
            return false;
        const Value* user = member(entry, "user", error, where);
        if (!user || !readString(*user, "id", person.id, error, where + ".user") ||
            !readString(*user, "first_name", person.firstName, error, where + ".user") ||
            !readPicture(*user, person.pictureUrl, error, where + ".user"))
            return false;
        // Keeps i + 1 within 32 bits: the last index let through is 2147483646, which gets rank
        // 2147483647.
        if (i >= static_cast<rapidjson::SizeType>(std::numeric_limits<std::int32_t>::max())) {
            error = "the friends' list is too long";
            return false;
        }
        // The rank comes from the position in the text, not from comparing scores, and starts at 1
        // for each text even when `friends` already holds entries.
        person.rank = static_cast<std::int32_t>(i) + 1;
        read.push_back(std::move(person));
    }
    friends.insert(friends.end(), read.begin(), read.end());
    return true;
}
