// The race's text resource "LangTexts", as a damaged or edited file would reach it.
#include "race/texts/multi_language_control.h"
#include "tests/fuzz/fuzz_target.h"

FUZZ_TARGET(race_texts) {
  race::MultiLanguageControl::CreateContentFromText(fuzz::Text(data, size), "fuzz");
  (void)race::MultiLanguageControl::GetText("loading");
  (void)race::MultiLanguageControl::GetText("");
  race::MultiLanguageControl::ClearStatics();
}
