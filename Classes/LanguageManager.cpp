/*
 * Holds one table of texts and swaps it whole when another language loads. The manager is made by
 * the first getManager() call with an empty table, so until loadLanguage() succeeds getText()
 * answers the keys themselves.
 */
#include "LanguageManager.h"

#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"

LanguageManager* LanguageManager::langManager = nullptr;

namespace {

const char* const kFiles[] = {"EN", "SP", "DE", "PT", "BR", "FR", "IT", "JP", "KR", "SCH", "TCH", "RU"};
constexpr int kLanguageCount = sizeof(kFiles) / sizeof(kFiles[0]);

}  // namespace

LanguageManager* LanguageManager::getManager() {
    if (!langManager)
        langManager = new LanguageManager();
    return langManager;
}

// Pointers kept from getManager() dangle after this. Clearing the static lets a later getManager()
// build a new manager, again with an empty table.
void LanguageManager::destroy() {
    delete langManager;
    langManager = nullptr;
}

std::string LanguageManager::fileForLanguage(int lang) {
    // Languages count from 1 and the array from 0: 12 reads kFiles[11], "RU", while 0 and 13 give
    // an empty name.
    if (lang < 1 || lang > kLanguageCount)
        return "";
    return std::string("Common/LANG/") + kFiles[lang - 1] + ".xml";
}

void LanguageManager::loadLanguage(LANGUAGE_LIST::LangType lang) {
    const std::string file = fileForLanguage(lang);
    if (file.empty()) {
        engine::log("LanguageManager: there is no language %d; keeping language %d", int(lang), int(m_eLang));
        return;
    }
    // Read into a separate table first, so a failed read leaves the old texts and language number
    // matching.
    auto table = std::make_unique<engine::Value>(engine::readPlistFile(file));
    if (!table->isDictionary() || table->size() == 0) {
        engine::log("LanguageManager: %s holds no texts; keeping language %d", file.c_str(), int(m_eLang));
        return;
    }
    m_pTextTable = std::move(table);
    m_eLang = lang;
}

std::string LanguageManager::getText(std::string key) {
    const engine::Value& text = (*m_pTextTable)[key];
    if (!text.isString()) {
        engine::log("LanguageManager: no text for \"%s\" in language %d", key.c_str(), int(m_eLang));
        return key;
    }
    return text.asString();
}

std::string LanguageManager::getTextWith(const std::string& key, const std::string& value) {
    std::string text = getText(key);
    // Only one slot is filled, and "%d" is looked for before "%s": "%s: %d" with "5" becomes "%s:
    // 5". A text without a slot comes back unchanged.
    for (const char* slot : {"%d", "%s"}) {
        const size_t at = text.find(slot);
        if (at != std::string::npos)
            return text.replace(at, 2, value);
    }
    return text;
}
