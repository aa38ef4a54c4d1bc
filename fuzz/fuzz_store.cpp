// The store file from outside and the store's own round trip. Any bytes as "quibs-store.txt":
// read (a corrupt file set aside), changed, flushed and read again to the same values. The same
// bytes also become values (NUL-separated type, key and value words): what is saved reads back
// equal, whatever the keys and texts hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "fuzz/FuzzScratch.h"
#include "host/services/KeyValueStore.h"

namespace {

using Values = std::map<std::string, host::KeyValueStore::Value>;

// Compared as saved text: a NaN float equals itself there.
std::string saved(const Values& values) {
    return host::KeyValueStore::serialize(values);
}

void expectRoundTrip(const Values& values) {
    Values again;
    std::string problem;
    if (!host::KeyValueStore::parse(saved(values), again, problem) || saved(again) != saved(values))
        std::abort();
}

Values valuesFrom(const std::string& bytes) {
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t at; (at = bytes.find('\0', start)) != std::string::npos; start = at + 1)
        words.push_back(bytes.substr(start, at - start));
    words.push_back(bytes.substr(start));
    Values values;
    for (size_t i = 0; i + 2 < words.size(); i += 3) {
        const std::string& key = words[i + 1];
        const std::string& value = words[i + 2];
        int32_t integer = 0;
        float real = 0;
        std::memcpy(&integer, value.data(), std::min(value.size(), sizeof integer));
        std::memcpy(&real, value.data(), std::min(value.size(), sizeof real));
        switch (words[i].empty() ? 0 : words[i][0] % 3) {
            case 0:
                values[key] = integer;
                break;
            case 1:
                values[key] = real;
                break;
            default:
                values[key] = value;
        }
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    Values parsed;
    std::string problem;
    if (host::KeyValueStore::parse(bytes, parsed, problem))
        expectRoundTrip(parsed);
    else if (problem.empty())
        std::abort();  // a refusal always says why
    expectRoundTrip(valuesFrom(bytes));

    const std::string path = fuzzkit::writeFile("quibs-store.txt", data, size);
    fuzzkit::writeFile("quibs-store.txt.corrupt", "");
    Values kept;
    {
        host::KeyValueStore store(path);
        store.setInteger("langID", 3);
        store.setString("", "empty key");
        if (!store.flush())
            std::abort();
        kept = store.values();
    }
    host::KeyValueStore reread(path);
    if (saved(reread.values()) != saved(kept))
        std::abort();
    return 0;
}
