#pragma once
// The pieces every page of the web site is made of: escaping of values from strangers, the
// frame around each page's content, and the one style sheet.

#include <string>
#include <string_view>

namespace html {

// Text for element content and quoted attribute values: the five characters that could end
// either are written as character references.
std::string escape(std::string_view text);

// A text for a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

// A value for a query string: everything but unreserved characters percent-encoded.
std::string queryValue(std::string_view text);

// A whole page: the title in both languages, the site's navigation and the content, which
// the caller has already escaped where needed.
std::string page(std::string_view title, std::string_view content);

// Plain text as paragraphs: each run between empty lines escaped into a <p> of its own.
std::string paragraphs(std::string_view text);

// A hidden form field that carries the cross-site request forgery token.
std::string csrfField(std::string_view token);

// A paragraph for a refused form, in the style of the site's messages.
std::string errorBox(std::string_view text);
std::string noticeBox(std::string_view text);

// The site's one style sheet; the pages need nothing else to look finished.
std::string_view styleSheet();

} // namespace html
