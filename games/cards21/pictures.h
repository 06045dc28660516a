// The rows the 21 game's pictures are composed from, in card_pictures.cpp, effect_pictures.cpp and
// panel_pictures.cpp; pictures.cpp composes them.
#pragma once

namespace cards21 {

// Declares the picture rows as text, which pictures.cpp parses with picture_from_rows when it
// fills the store. Arrays are indexed by glyph number, debris piece or tread frame, and their
// sizes match the loops there, so a change of size needs both. The pointers are const themselves,
// which would make them local to their source file without the extern given here, so the defining
// files need these declarations in view.
extern const char* const small_spade;
extern const char* const small_diamond;
extern const char* const small_heart;
extern const char* const small_club;
extern const char* const spade_symbol;
extern const char* const diamond_symbol;
extern const char* const heart_symbol;
extern const char* const club_symbol;
extern const char* const glyph_rows[11];
extern const char* const back_a_weave;
extern const char* const back_b_weave;
extern const char* const king_rows;
extern const char* const queen_rows;
extern const char* const jack_rows;
extern const char* const grenade_rows;
extern const char* const explosion_small_rows;
extern const char* const explosion_large_rows;
extern const char* const debris_rows[6];
extern const char* const life_rows;
extern const char* const tank_hull_rows;
extern const char* const tank_tread_rows[4];
extern const char* const star_rows;
extern const char* const flash_rows;
extern const char* const shell_rows;
extern const char* const blast_rows;
extern const char* const deck_label_rows;
extern const char* const face_rows;
extern const char* const crown_rows;
extern const char* const tear_rows;

}  // namespace cards21
