#pragma once
// The texts of the current language, looked up by key. Twelve languages, one property-list file
// each ("Common/LANG/EN.xml" and its siblings).
#include <memory>
#include <string>

#include "engine/base/Value.h"

namespace LANGUAGE_LIST {
enum LangType {
    ENGLISH = 1,
    SPANISH = 2,
    DUTCH = 3,  // the German texts: the language screen calls them so
    PORTUGESE = 4,
    BRAZILIAN = 5,
    FRENCH = 6,
    ITALIAN = 7,
    JAPANESE = 8,
    KOREAN = 9,
    SIMPLIFIED_CHINESE = 10,
    TRAD_CHINESE = 11,
    RUSSIAN = 12,
};
}  // namespace LANGUAGE_LIST

class LanguageManager {
  public:
    static LanguageManager* getManager();
    static void destroy();
    static LanguageManager* langManager;

    // Replaces the table with the file of `lang`. A number outside 1..12, or a file without
    // texts, keeps the current table (one log line).
    void loadLanguage(LANGUAGE_LIST::LangType lang);
    // The text under `key`; a key missing from the table answers the key itself (one log line).
    std::string getText(std::string key);
    // The text under `key` with its "%d" or "%s" replaced by `value` (never used as a format:
    // a translation cannot make the game read arguments it was not given).
    std::string getTextWith(const std::string& key, const std::string& value);

    LANGUAGE_LIST::LangType getLanguage() const { return m_eLang; }
    // "Common/LANG/EN.xml" for 1 and so on; empty outside 1..12.
    static std::string fileForLanguage(int lang);

  private:
    LanguageManager() = default;

    std::unique_ptr<engine::Value> m_pTextTable =
        std::make_unique<engine::Value>(engine::Value::Dictionary());
    LANGUAGE_LIST::LangType m_eLang = LANGUAGE_LIST::ENGLISH;
};
