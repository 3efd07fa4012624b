// page_options.h: the options the page takes, as the page reads them: a JSON object
// built from the option table at build time, so the page's controls offer what the
// program takes without a list of their own.
#pragma once

#include <string>

namespace hosts {

// {"machine-adapter": {"choices": [{"value": "vga", "title": "VGA"}, ...]},
//  "mouse": {"on": true}}: each option the page takes, by name; a value option's
// choices (the default first), a toggle's default.
std::string page_options_json();

}  // namespace hosts
