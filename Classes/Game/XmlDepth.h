#pragma once
// How deep TinyXML would nest the elements of a text, measured without parsing it. TinyXML parses
// an element and its children by recursion, so a text nested a hundred thousand deep overflows
// the stack; the level reader measures first and refuses such a file.
//
// The measure is never below the depth TinyXML reaches. The scan reads the markup the way TinyXML
// does (legacy encoding: comments, CDATA, declarations, quoted and unquoted attribute values, end
// tags). Where it cannot be sure it agrees, it counts every element start from there on and no
// ends: at a numeric character reference ("&#...;", which TinyXML decodes by looking ahead to the
// next ';' across quotes and tags) and at markup TinyXML would reject.

// The level of the deepest element of the text up to its first NUL byte (where TinyXML stops too):
// 0 for no element, 1 for a root without children, 3 for a level file's objects.
int xmlNestingDepth(const char* text);
