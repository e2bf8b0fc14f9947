// Lets a face that a document names but the system lacks show in an installed face of its family.
#pragma once

#include <QString>

namespace FontFamilyFallback {

// The kinds of face documents name beside a face: RTF's \froman, \fswiss, \fmodern, \fscript, \fdecor and
// \ftech, and the w:family values of a Word package's font table.
enum class Family { Unknown, Roman, Swiss, Modern, Script, Decorative, Technical };

// The family of an RTF font-table word ("\\froman" …) or a Word w:family value ("roman" …), compared
// without regard to case; Unknown for anything else ("\\fnil", "auto").
Family familyOf(const QString& word);

// When `face` is not installed, faces of that name resolve from now on to the face the system's font
// configuration picks for the family (serif for Roman, sans serif for Swiss, monospace for Modern …),
// instead of the general sans-serif face. The face's name is left as it is wherever it is kept, so the
// font box still shows what the document gave. Nothing happens for an installed face, an empty name, an
// unknown family or a face already given a substitute. Call on the main thread.
void substituteMissingFace(const QString& face, Family family);

// The face that `face` resolves to for drawing (after substitutions), for checks.
QString resolvedFace(const QString& face);

} // namespace FontFamilyFallback
