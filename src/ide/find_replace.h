#pragma once
#include <cstddef>
#include <string>

#include "ide/text_editor.h"

namespace trell {

inline constexpr const char* kSearchedMessage = "The specified region has been searched.";

// The find window's state over the editor's text. Positions SearchStart and
// FoundAt count from 1; the buffer's selection start counts from 0.
struct FindReplaceState {
    std::string SearchText;
    std::size_t SearchStart = 1;
    std::size_t FoundAt = 0;
    bool SearchExact = false;
    // "" no hit to replace, "nasao" a hit is selected, "zamenio" replaced,
    // "kraj" the last search found nothing.
    std::string Tag;
    std::string FindCaption = "Find";
    bool ReplaceChecked = false;  // chkReplace; txtReplace is enabled with it
    bool ReplaceEnabled = false;  // cmdReplace
};

enum class FindOutcome { EmptySearch, NotFound, Found };

// Find / Find Next: selects the next hit in the buffer. NotFound is told
// with kSearchedMessage by the window.
FindOutcome FindNext(FindReplaceState& s, EditorBuffer& buffer, const std::string& findText, bool matchCase);
// Replace: acts only right after a hit; true when the text changed.
bool ReplaceHit(FindReplaceState& s, EditorBuffer& buffer, const std::string& replacement);
// A click on "Replace With".
void SetReplaceWith(FindReplaceState& s, bool checked);

}  // namespace trell
