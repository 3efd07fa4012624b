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
    for (const OptionRow& row : option_table()) {
        if (!row.page) continue;
        if (out.size() > 1) out += ",";
        out += quoted(row.name) + ":{";
        if (row.form == OptionForm::toggle) out += std::string("\"on\":") + (row.on_by_default ? "true" : "false");
        else if (row.choices) {
            out += "\"choices\":[";
            bool first = true;
            for (const OptionChoice& choice : row.choices()) {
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
