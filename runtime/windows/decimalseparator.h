#pragma once
// The decimal separator of a Windows locale, by its name ("cs-CZ"), or of the
// user's own (LOCALE_NAME_USER_DEFAULT).
namespace sedma {

// '.' unless the locale's separator is one plain character.
char DecimalSeparatorOf(const wchar_t* localeName);

}  // namespace sedma
