// The load table of the texture store, in load order.
#include "CGlTextureStore.h"

namespace Dara {

namespace {

// The two values this table gives a row's format field: the three backgrounds are loaded as Jpeg,
// every other row as Png.
constexpr int Png = 4;
constexpr int Jpeg = 3;

// Builds one row in which all names share the same grid, count and format. The row starts out in
// the main module; Prop switches it over. The type pointer is stored as it is, so it has to point
// at text that outlives the table, as the literals used below do.
TextureLoadRow Kinds(const std::vector<std::u16string>& names, const char16_t* type, int columns, int rows,
                     int count, int format) {
    // The values fill the fields in the order they are declared in TextureLoadRow. Count and
    // format are both int, so swapping those two fields there would still compile and mix them up
    // here.
    TextureLoadRow row{{}, type, false, count, format};
    for (const auto& name : names) {
        row.names.push_back(TextureLoadName{name, columns, rows});
    }
    return row;
}

// A 0 x 0 grid marks single images. The count matters for names with a "%d": WATCH_%d with 24
// stands for WATCH_1 to WATCH_24, while the default 0 goes with plain names.
TextureLoadRow Images(const std::vector<std::u16string>& names, const char16_t* type, int count = 0) {
    return Kinds(names, type, 0, 0, count, Png);
}

// A 1 x 1 grid, as NET or WATER_%d have, still makes a sheet, with one cell. It is not the same as
// the 0 x 0 of Images.
TextureLoadRow Sheets(const std::vector<std::u16string>& names, const char16_t* type, int columns, int rows,
                      int count = 0) {
    return Kinds(names, type, columns, rows, count, Png);
}

// Takes the row by value and returns the changed copy, so it can wrap any of the helpers above.
TextureLoadRow Prop(TextureLoadRow row) {
    row.propModule = true;
    return row;
}

} // namespace

// The table is built on the first call and then stays unchanged, so the returned reference holds
// for the rest of the run.
const std::vector<TextureLoadRow>& CGlTextureStore::LoadTable() {
    // The order of rows, and of names within a row, is the load order, so moving an entry changes
    // what is loaded when. The backgrounds stand as 03, 02, 01 because slots 0, 1 and 2 are theirs
    // in that order. A family with several names goes number by number: the PROP bullet row gives
    // BULLET_1, BULLET_FLAME_1, BULLET_2, up to BULLET_FLAME_5, ten loads in all. BULLET_1 and
    // BULLET_FLAME_1 are therefore in both modules, which works because the store looks up main
    // and prop textures separately.
    static const std::vector<TextureLoadRow> table = {
        Kinds({u"GAME_BACK_03", u"GAME_BACK_02", u"GAME_BACK_01"}, u"TGAX", 0, 0, 0, Jpeg),
        Images({u"BULLET_1"}, u"BULLET"),
        Sheets({u"BULLET_FLAME_1"}, u"BULLET", 5, 2),
        // Each number: the bullet image, then its flame sheet.
        Prop({{{u"BULLET_%d", 0, 0}, {u"BULLET_FLAME_%d", 5, 2}}, u"PROP", false, 5, Png}),
        Sheets({u"BULLET_LASER"}, u"BULLET", 4, 1),
        Sheets({u"BULLET_LASER_B", u"LASER_SUBTITLES", u"BULLET_LASER_HAND"}, u"BULLET", 1, 1),
        Sheets({u"BULLET_LASER_FLAME"}, u"BULLET", 4, 4),
        Sheets({u"NET", u"BUOY"}, u"NET", 1, 1),
        Sheets({u"GOLD", u"GOLD_FLAME"}, u"TGAX", 5, 2),
        Images({u"GOLD_ADD_NUMBER"}, u"TGAX"),
        Sheets({u"GOLD_W", u"GOLD_FLAME_W"}, u"TGAX", 5, 2),
        Images({u"GOLD_ADD_NUMBER_W"}, u"TGAX"),
        Sheets({u"FULL_BOMB"}, u"TGAX", 4, 4),
        Sheets({u"FULL_BOMB_B"}, u"TGAX", 1, 1),
        Images({u"LEAVE_TIP", u"THE_MOUSE"}, u"TGAX"),
        Sheets({u"DARA_%d_YD", u"DARA_%d_SW", u"DARA_%d_YD_SHADOW", u"DARA_%d_SW_SHADOW"}, u"DARA", 6, 2, 14),
        Sheets({u"DARA_5_TS", u"DARA_5_TS_SHADOW"}, u"DARA", 6, 2),
        Images({u"CLEW_BOX"}, u"TGAX"),
        Sheets({u"DELAY_INFO"}, u"TGAX", 3, 1),
        Images({u"DARA_NET_NUMBER", u"NUMBER_WHITE", u"NUMBER_YELLOW", u"PLAY_INFO", u"LITTLE_GOLD",
                u"LITTLE_MODE"},
               u"TGAX"),
        Images({u"WATCH_%d"}, u"WATCH", 24),
        Images({u"DUAN_XIAN", u"WON_GOLD", u"WON_MEDAL", u"TRACK_DARA"}, u"TGAX"),
        Sheets({u"REBOUND_EFFECT"}, u"TGAX", 4, 2),
        Images({u"ENERGY_BAR", u"ENERGY_ALARM", u"ENERGY_FULL", u"ENERGY_FULL_BAR", u"ENERGY_FULL_ALARM",
                u"ENERGY_FULL_SUN"},
               u"TGAX"),
        Sheets({u"ENERGY_FULL_EFFECT"}, u"TGAX", 5, 2),
        Images({u"CHAT_BACK"}, u"TGAX"),
        Images({u"SET_WINDOWS"}, u"SET"),
        Sheets({u"SET_BT_MOVE"}, u"SET", 5, 1),
        Images({u"SET_BARS", u"SET_CUSTOM", u"SET_CUSTOM_BACK"}, u"SET"),
        Images({u"COLOR_BAKB", u"COLOR_TONAL", u"COLOR_SELETE"}, u"COLOR"),
        Images({u"T_HELP_OPERATION", u"T_HELP_REWARDS", u"T_HELP_PLATFORM", u"T_HELP_BULLET"}, u"HELP"),
        Images({u"BANK_WINDOWS"}, u"BANK"),
        Images({u"OVER_WINDOWS", u"OVER_NUMBER"}, u"OVER"),
        Images({u"CHAT_BOX"}, u"CHAT"),
        Sheets({u"WATER_%d"}, u"WATER", 1, 1, 12),
        Images({u"SEGRASS_%d"}, u"SEGRASS", 12),
        Images({u"SHELL_%d"}, u"SHELL", 8),
        Images({u"BURBLE"}, u"SHELL"),
        Images({u"HAICAO_%d"}, u"HAICAO", 12),
        Images({u"HAIKUI_%d"}, u"HAIKUI", 12),
        Images({u"HAIXING_%d"}, u"HAIXING", 12),
        Images({u"CONTROL_BACK"}, u"PLAY_CONTROL"),
        Images({u"CANNON_BOTTOM"}, u"CANNON"),
        Sheets({u"CANNON_PLATFORM_%d"}, u"CANNON", 5, 1, 8),
        Sheets({u"CANNON_FLAME"}, u"CANNON", 4, 1),
        Sheets({u"CANNON_PLATFORM_SPECIAL", u"CANNON_PLATFORM_LASER"}, u"CANNON", 5, 1),
        Images({u"CANNON_SHINE"}, u"CANNON"),
        Prop(Sheets({u"T_PROP_MIST_%d"}, u"PROP", 1, 1, 12)),
        Prop(Images({u"T_PROP_ICE_%d"}, u"PROP", 9)),
        Prop(Images({u"T_PROP_SNOW_%d"}, u"PROP", 12)),
        Images({u"TASK_BACK", u"TASK_NUMBER", u"TASK_STAR"}, u"TASK"),
        Sheets({u"TASK_DARA"}, u"TASK", 3, 4),
        Images({u"TASK_TRACK_T", u"TASK_TRACK_B", u"TASK_TRACK_X", u"TASK_FINISH_BACK", u"TASK_TIME_T",
                u"TASK_TIME_B", u"TASK_TIME_X", u"TASK_TIME"},
               u"TASK"),
        Images({u"TASK_COOK_%d"}, u"TASK", 4),
        Images({u"COOK_HAND", u"COOK_HAND_SAY"}, u"TASK"),
        Sheets({u"TRUN_TABLE_8", u"TRUN_TABLE_LIFHT"}, u"TRUN_TABLE", 1, 1),
        Images({u"TRUN_TABLE_WIN"}, u"TRUN_TABLE"),
        Images({u"TRUN_TABLE_NUMBER_%d"}, u"TRUN_TABLE", 8),
        Sheets({u"TRUN_HAND", u"TRUN_TABLE_S", u"TRUN_TABLE_B"}, u"TRUN_TABLE", 1, 1),
        Images({u"TURTLE_SHELL_SELETE", u"SELETE_GOLD"}, u"TURTLE"),
        Sheets({u"TURTLE_SHELL"}, u"TURTLE", 1, 1),
        Sheets({u"DARA_10_YD(GOLD)"}, u"TURTLE", 6, 2),
        Images({u"TURTLE_PLAN", u"TURTLE_PLAN_BACK", u"TURTLE_PLAN_POINT", u"TURTLE_WAIT"}, u"TURTLE"),
        Sheets({u"TREASURE_BOX"}, u"TGAX", 5, 2),
        Sheets({u"TREASURE_BOX_B"}, u"TGAX", 1, 1),
        Images({u"SPEECH_BACK", u"SPEECH_BOX"}, u"TGAX"),
    };
    return table;
}

} // namespace Dara
