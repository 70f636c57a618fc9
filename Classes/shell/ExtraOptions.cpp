/*
 * Filters the option list in place, passing each match to the callback and leaving unknown entries
 * in their order.
 */
#include "shell/ExtraOptions.h"

void ExtraOptions::takeValued(std::vector<std::string>& extra, std::initializer_list<const char*> names,
                              const Use& use) {
    // No step here: after an erase the next entry has slid into position i.
    for (size_t i = 0; i < extra.size();) {
        const std::string& option = extra[i];
        std::string name;
        std::string value;
        size_t used = 1;
        for (const char* candidate : names) {
            const std::string full = candidate;
            if (option == full) {
                name = full;
                if (i + 1 < extra.size()) {
                    value = extra[i + 1];
                    used = 2;
                }
                break;
            }
            // The equals sign is part of the match, so "--ab=3" is not taken for "--a".
            if (option.rfind(full + "=", 0) == 0) {
                name = full;
                value = option.substr(full.size() + 1);
                break;
            }
        }
        if (name.empty()) {
            ++i;
            continue;
        }
        // This ends the life of the option reference, so name and value were copied beforehand.
        extra.erase(extra.begin() + static_cast<long>(i), extra.begin() + static_cast<long>(i + used));
        use(name, value);
    }
}
