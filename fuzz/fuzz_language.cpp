// Any bytes as a language file ("Common/LANG/EN.xml"): the table is loaded (or refused, keeping
// the language before it), every text is looked up, filled in and laid out in a boxed label the
// way the screens show them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LanguageManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/scene/Label.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::setLogQuiet(true);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(QUIBS_FUZZ_ASSETS);
        files.setSearchPaths({fuzzkit::scratchDir().string() + "/"});  // the fuzzed file first
        return true;
    }();
    (void)ready;
    const std::string path = fuzzkit::writeFile("Common/LANG/EN.xml", data, size);

    LanguageManager* language = LanguageManager::getManager();
    language->loadLanguage(LANGUAGE_LIST::SPANISH);  // the shipped one, kept when EN is refused
    language->loadLanguage(LANGUAGE_LIST::ENGLISH);
    int shown = 0;
    const engine::Value table = engine::readPlistFile(path);
    for (const auto& [key, text] : table.asDictionary()) {
        if (++shown > 16)
            break;
        const std::string filled = language->getTextWith(key, "42");
        engine::LabelTTF* label =
            engine::LabelTTF::create(language->getText(key), "fonts/GoodDog Cool.ttf", 30.0f,
                                     engine::Size(400.0f, 120.0f), engine::TextAlignment::Center);
        label->setString(filled);
    }
    language->getText("TapToContinue");
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
