// page_options.cpp: the page's options written out from the option table.
#include "hosts/kit/page_options.h"

#include <string_view>

#include "hosts/kit/option_table.h"

namespace hosts {
namespace {

// A JSON string; '<' escaped too, as the text sits inside the page's <script>.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += std::string("\\") + c;
        else if (c == '<') out += "\\u003c";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

std::string page_options_json() {
    std::string out = "{";
    for (const OptionSpec& spec : option_table()) {
        if (!spec.page) continue;
        if (out.size() > 1) out += ",";
        out += quoted(spec.name) + ":{";
        if (spec.form == OptionForm::toggle) out += std::string("\"on\":") + (spec.on_by_default ? "true" : "false");
        else if (spec.choices) {
            out += "\"choices\":[";
            bool first = true;
            for (const OptionChoice& choice : spec.choices()) {
                out += std::string(first ? "" : ",") + "{\"value\":" + quoted(choice.value) +
                       ",\"title\":" + quoted(choice.title) + "}";
                first = false;
            }
            out += "]";
        }
        out += "}";
    }
    return out + "}\n";
}

}  // namespace hosts
