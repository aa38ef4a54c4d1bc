"""The asset pack, one entry per picture, frame, sheet, clip, sound, shape file, shader and font.

This is the single list of names the game may ask for. `assetgen.py` draws and writes them, and
also writes `assets/manifest.json` from this file, which the tests read.

Pictures and frames: name -> (width, height, drawer, parameters). A frame name means one
drawing wherever it appears, so a frame shared by several sheets looks and measures the same
whichever sheet the frame cache met first.
"""
import clips
import shapes
import sounds

P = "pictures."
B = "backgrounds."


def _shape(name, colour, pattern=None):
    w, h = shapes.SHAPES[name][0]
    return (w, h, P + "shape_picture", {"shape": name, "colour": colour, "pattern": pattern})


def _hud(icon, pressed):
    return (220, 110, P + "hud_button", {"icon": icon, "pressed": pressed})


# --- sprite frames ---------------------------------------------------------------------------
FRAMES = {
    # in-level controls shared by Worlds 1-3
    "Pause_Btn_Normal.png": _hud("pause", False),
    "Pause_Btn_Select.png": _hud("pause", True),
    "Restart_Btn_Normal.png": _hud("restart", False),
    "Restart_Btn_Select.png": _hud("restart", True),
    "Eye_powerup_normal.png": (120, 120, P + "power_up", {}),
    "Star.png": (40, 40, P + "star", {}),
    "movingplatformcollider.png": (40, 24, P + "placeholder_box", {}),
    "XYZ.png": (18, 16, P + "marker", {}),
    "MovingPlatform_arrow.png": (100, 26, P + "aim_arrow", {}),
    "powerbar.png": (36, 180, P + "power_bar", {}),
    "Text_Btn_Normal.png": (260, 84, P + "pill_button", {"colour": "#e0701a"}),
    "Text_Btn_Select.png": (260, 84, P + "pill_button", {"colour": "#e0701a", "pressed": True}),
    # god-mode panel and yes/no question
    "quit_panel.png": (440, 260, P + "panel", {}),
    "Yes_Btn_Normal.png": (100, 100, P + "round_button", {"icon": "yes", "colour": "#4fd36a"}),
    "Yes_Btn_Select.png": (100, 100, P + "round_button", {"icon": "yes", "colour": "#4fd36a", "pressed": True}),
    "No_Btn_Normal.png": (100, 100, P + "round_button", {"icon": "no", "colour": "#ff5a5a"}),
    "No_Btn_Select.png": (100, 100, P + "round_button", {"icon": "no", "colour": "#ff5a5a", "pressed": True}),
    "off.png": (150, 72, P + "pill_button", {"colour": "#8e6cf0"}),
    "on.png": (150, 72, P + "pill_button", {"colour": "#8e6cf0", "pressed": True}),
    "Coins_button_no_plus.png": (140, 64, P + "coins_pill", {}),
    # World 1
    "eye_w1.png": (44, 44, P + "eye", {"colour": "yellow"}),
    "Platform_w1.png": _shape("Platform_w1", "#ff9fc8", "stripes"),
    "MovingPlatform_w1.png": (120, 48, P + "cradle", {"shape": "MovingPlatform_w1", "colour": "#f0a04b"}),
    "Bar_w1_short.png": _shape("Bar_w1_short", "#b88a5e", "dots"),
    "Bar_w1_long.png": _shape("Bar_w1_long", "#b88a5e", "dots"),
    "Bar_w1_vertical.png": _shape("Bar_w1_vertical", "#b88a5e", "dots"),
    "Bar_w1_block.png": _shape("Bar_w1_block", "#b88a5e", "dots"),
    "Bar_w1_ramp_left.png": _shape("Bar_w1_ramp_left", "#9fcf6a", "dots"),
    "Bar_w1_ramp_right.png": _shape("Bar_w1_ramp_right", "#9fcf6a", "dots"),
    "Deadlybar_horizontal_large.png": (240, 30, P + "deadly_bar", {"seed": 1}),
    "Deadlybar_horizontal.png": (160, 30, P + "deadly_bar", {"seed": 2}),
    "Deadlybar_horizontal_small.png": (100, 30, P + "deadly_bar", {"seed": 3}),
    "saw.png": (74, 72, P + "saw_frame", {}),
    "rope_creature.png": (32, 32, P + "rope_bead", {}),
    # World 2
    "w2_eye.png": (44, 44, P + "eye", {"colour": "red"}),
    "w2_eye_platform.png": _shape("w2_eye_platform", "#ff8f7a", "dots"),
    "w2_MovingPlatform.png": (120, 48, P + "cradle", {"shape": "w2_MovingPlatform", "colour": "#5fc7c9"}),
    "tentacle_head_lt_handle.png": (118, 88, P + "tentacle_head", {"facing": "left"}),
    "tentacle_head_rt_handle.png": (118, 88, P + "tentacle_head", {"facing": "right"}),
    "tentacle_head_dwn_handle.png": (88, 100, P + "tentacle_head", {"facing": "down"}),
    "tentacle_head.png": (64, 64, P + "small_head", {"variant": "st"}),
    "rt_st_head.png": (64, 64, P + "small_head", {"variant": "rt"}),
    "tentacle_creature.png": (32, 32, P + "tentacle_bead", {}),
    "tentacle_bubble.png": (24, 24, P + "bubble", {}),
    "tentacle_bar_horizontal.png": (220, 20, P + "tentacle_bar", {}),
    "tentacle_bar_vertical.png": (20, 220, P + "tentacle_bar", {}),
    "deadly_grass_small.png": (120, 50, P + "grass", {"seed": 1}),
    "deadly_grass_large.png": (220, 60, P + "grass", {"seed": 2}),
    "deadlygrasssmallcollider.png": (100, 30, P + "placeholder_box", {"colour": (1.0, 0.4, 0.4)}),
    "deadlygrasslargecollider.png": (200, 36, P + "placeholder_box", {"colour": (1.0, 0.4, 0.4)}),
    # World 3
    "w3_eye.png": (44, 44, P + "eye", {"colour": "green"}),
    "BallPlatform.png": _shape("BallPlatform", "#8fa3d9"),
    "MovingPlatform.png": (120, 48, P + "cradle", {"shape": "MovingPlatform", "colour": "#7ad3a8"}),
    "Rotating_Paltform.png": (160, 24, P + "shape_picture", {"shape": "RotPlatform", "colour": "#c9a6ff", "pattern": "stripes"}),
    "launchpad_arrow.png": (60, 24, P + "aim_arrow", {"colour": "#7dffb2"}),
    "W3_Obstacle_Short.png": _shape("W3_Obstacle_Short", "#8fa3d9", "dots"),
    "W3_Obstacle_Long.png": _shape("W3_Obstacle_Long", "#8fa3d9", "dots"),
    "W3_Obstacle_Vertical.png": _shape("W3_Obstacle_Vertical", "#8fa3d9", "dots"),
    "W3_Obstacle_Block.png": _shape("W3_Obstacle_Block", "#8fa3d9", "dots"),
    "W3_Obstacle_Ramp_Left.png": _shape("W3_Obstacle_Ramp_Left", "#a8e0f0", "dots"),
    "W3_Obstacle_Ramp_Right.png": _shape("W3_Obstacle_Ramp_Right", "#a8e0f0", "dots"),
    "Accelerometer_FTUE.png": (400, 400, P + "accelerometer_ftue", {}),
    # main menu, options
    "Play_Btn_Normal.png": (200, 130, P + "pill_button", {"colour": "#4fd36a", "icon": "play"}),
    "Play_Btn_Select.png": (200, 130, P + "pill_button", {"colour": "#4fd36a", "icon": "play", "pressed": True}),
    "Settings_Btn_Normal.png": (150, 110, P + "pill_button", {"colour": "#6fb6ff", "icon": "gear"}),
    "Settings_Btn_Select.png": (150, 110, P + "pill_button", {"colour": "#6fb6ff", "icon": "gear", "pressed": True}),
    "btn_g+white_normal.png": (200, 70, P + "gplus_button", {}),
    "btn_g+white_pressed.png": (200, 70, P + "gplus_button", {"pressed": True}),
    "games_achievements_green.png": (44, 44, P + "achievements_icon", {"kind": "trophy"}),
    "games_leaderboards_green.png": (44, 44, P + "achievements_icon", {"kind": "podium"}),
    # world selection
    "world1_normal.png": (320, 344, P + "world_card", {"world": 1}),
    "world1_onpress.png": (320, 344, P + "world_card", {"world": 1, "pressed": True}),
    "world2_normal.png": (320, 344, P + "world_card", {"world": 2}),
    "world2_onpress.png": (320, 344, P + "world_card", {"world": 2, "pressed": True}),
    "world3_normal.png": (320, 344, P + "world_card", {"world": 3}),
    "world3_onpress.png": (320, 344, P + "world_card", {"world": 3, "pressed": True}),
    "GlobalStar.png": (48, 48, P + "global_star", {}),
    "Scroll_on.png": (26, 26, P + "scroll_on", {}),
    # level grid
    "Button_normal_vacnt.png": (92, 104, P + "level_button", {}),
    "Button_onpress_vacant.png": (92, 104, P + "level_button", {"pressed": True}),
    "Button_locked.png": (92, 104, P + "level_button", {"locked": True}),
}
for _n in range(1, 4):
    FRAMES["Button_normal_%dstar.png" % _n] = (92, 104, P + "level_button", {"stars": _n})
    FRAMES["Button_onpress_%dstar.png" % _n] = (92, 104, P + "level_button", {"stars": _n, "pressed": True})
TELEPORT_FRAMES = []
for _k in range(1, 5):
    for _kind, _sw in (("n", False), ("s", True)):
        for _way in ("in", "out"):
            _name = "teleport_%s%d_%s.png" % (_kind, _k, _way)
            # The level-5 tutorial explains the level's only pair, number 1, with the "n3" frames.
            _number = 1 if (_kind, _k) == ("n", 3) else _k
            FRAMES[_name] = (100, 100, P + "teleport", {"number": _number, "switchable": _sw, "way": _way})
            TELEPORT_FRAMES.append(_name)
FLAGS = ["uk-us", "spain", "germany", "portugal", "brazil", "france", "italy", "japan", "korea",
         "chinese-s", "chinese-t"]
for _f in FLAGS:
    FRAMES[_f + ".png"] = (130, 96, P + "flag", {"name": _f})
    FRAMES[_f + "_selected.png"] = (130, 96, P + "flag", {"name": _f, "selected": True})

# --- sprite sheets: every frame the screens that load a sheet ask for ----------------------
_LEVEL_COMMON = ["Pause_Btn_Normal.png", "Pause_Btn_Select.png", "Restart_Btn_Normal.png", "Restart_Btn_Select.png",
                 "Eye_powerup_normal.png", "Star.png", "movingplatformcollider.png", "XYZ.png",
                 "MovingPlatform_arrow.png", "powerbar.png", "Text_Btn_Normal.png", "Text_Btn_Select.png",
                 "quit_panel.png", "No_Btn_Normal.png", "No_Btn_Select.png", "Yes_Btn_Normal.png",
                 "Yes_Btn_Select.png", "off.png", "on.png", "Coins_button_no_plus.png"]
SHEETS = {
    "Common/World_1/World_1.plist": _LEVEL_COMMON + TELEPORT_FRAMES + [
        "eye_w1.png", "Platform_w1.png", "MovingPlatform_w1.png", "Bar_w1_short.png", "Bar_w1_long.png",
        "Bar_w1_vertical.png", "Bar_w1_block.png", "Bar_w1_ramp_left.png", "Bar_w1_ramp_right.png",
        "Deadlybar_horizontal_large.png", "Deadlybar_horizontal.png", "Deadlybar_horizontal_small.png",
        "saw.png", "rope_creature.png"],
    "Common/World_2/World_2.plist": _LEVEL_COMMON + TELEPORT_FRAMES + [
        "w2_eye.png", "w2_eye_platform.png", "w2_MovingPlatform.png", "tentacle_head_lt_handle.png",
        "tentacle_head_rt_handle.png", "tentacle_head_dwn_handle.png", "tentacle_head.png", "rt_st_head.png",
        "tentacle_creature.png", "tentacle_bubble.png", "tentacle_bar_horizontal.png", "tentacle_bar_vertical.png",
        "deadly_grass_small.png", "deadly_grass_large.png", "deadlygrasssmallcollider.png",
        "deadlygrasslargecollider.png"],
    "Common/World_3/World_3.plist": _LEVEL_COMMON + [
        "w3_eye.png", "BallPlatform.png", "MovingPlatform.png", "Rotating_Paltform.png", "saw.png",
        "launchpad_arrow.png", "W3_Obstacle_Short.png", "W3_Obstacle_Long.png", "W3_Obstacle_Vertical.png",
        "W3_Obstacle_Block.png", "W3_Obstacle_Ramp_Left.png", "W3_Obstacle_Ramp_Right.png",
        "Accelerometer_FTUE.png"],
    "Common/MainMenu/MainMenu.plist": [
        "Play_Btn_Normal.png", "Play_Btn_Select.png", "Settings_Btn_Normal.png", "Settings_Btn_Select.png",
        "btn_g+white_normal.png", "btn_g+white_pressed.png", "quit_panel.png", "Yes_Btn_Normal.png",
        "Yes_Btn_Select.png", "No_Btn_Normal.png", "No_Btn_Select.png", "Text_Btn_Normal.png",
        "Text_Btn_Select.png", "games_achievements_green.png", "games_leaderboards_green.png"],
    "Common/MainMenu/Flags.plist": [f + s for f in FLAGS for s in (".png", "_selected.png")],
    "Common/World_Selection/WorldSelection.plist": [
        "world1_normal.png", "world1_onpress.png", "world2_normal.png", "world2_onpress.png",
        "world3_normal.png", "world3_onpress.png", "GlobalStar.png", "Scroll_on.png"],
    "Common/Level_Selection/Level_Selection.plist": [
        "Button_normal_vacnt.png", "Button_onpress_vacant.png", "Button_locked.png"] +
        ["Button_%s_%dstar.png" % (k, n) for n in range(1, 4) for k in ("normal", "onpress")],
}

# --- single pictures (paths below assets/) -------------------------------------------------
_FULL = 480, 854
PICTURES = {
    "Common/World_1/BG_1.png": _FULL + (B + "world1", {}),
    "Common/World_2/BG_2.png": _FULL + (B + "world2", {}),
    "Common/World_3/BG_3.png": _FULL + (B + "world3", {}),
    "Common/BG_3.png": _FULL + (B + "common3", {}),
    "Common/MainMenu/Quibs.png": _FULL + (B + "splash", {}),
    "Common/MainMenu/MainMenu_BG.png": _FULL + (B + "main_menu", {}),
    "Common/MainMenu/Language_BG.png": _FULL + (B + "language", {}),
    # 5 px wider than the screen on every side: the level-5 and level-55 tutorials hang it 5 px
    # off the centre, and it must still cover the whole screen.
    "Common/MainMenu/InGameMenu_blackoverlay.png": (490, 864, B + "black_overlay", {}),
    "Common/Result_Screen/Result_BG.png": _FULL + (B + "result", {}),
    "Common/Loading_Screen_bg.png": _FULL + (B + "loading", {}),
    "Common/World_Selection/World selection.png": _FULL + (B + "world_selection", {}),
    "Common/Level_Selection/Level_Selection_BG.png": _FULL + (B + "level_selection", {}),
    "Common/World_Selection/world4_off.png": (320, 344, P + "world_card", {"world": 4}),
    # creatures' stand-in pictures: invisible in play (their clips draw them), the size is the hit box
    "Common/World_1/1W_Character.png": (96, 128, "clips.character_picture", {"kind": "zeve"}),
    "Common/World_2/W2_Character.png": (96, 128, "clips.character_picture", {"kind": "dizu"}),
    "Common/World_3/Character_3.png": (96, 128, "clips.character_picture", {"kind": "rudo"}),
    # result screen and level timer
    "Common/Result_Screen/Restart_Btn_Normal.png": (120, 120, P + "round_button", {"icon": "replay", "colour": "#6fb6ff"}),
    "Common/Result_Screen/Restart_Btn_Select.png": (120, 120, P + "round_button", {"icon": "replay", "colour": "#6fb6ff", "pressed": True}),
    "Common/Result_Screen/Play_Btn_Normal.png": (120, 120, P + "round_button", {"icon": "play", "colour": "#4fd36a"}),
    "Common/Result_Screen/Play_Btn_Select.png": (120, 120, P + "round_button", {"icon": "play", "colour": "#4fd36a", "pressed": True}),
    "Common/Result_Screen/Menu_Btn_Normal.png": (120, 120, P + "round_button", {"icon": "menu", "colour": "#ffb23f"}),
    "Common/Result_Screen/Menu_Btn_Select.png": (120, 120, P + "round_button", {"icon": "menu", "colour": "#ffb23f", "pressed": True}),
    "Common/Result_Screen/Result_Timer_Icon.png": (48, 52, P + "timer_icon", {}),
    "Common/Loadingbar.png": (360, 30, P + "loading_bar", {}),
    # options and about
    "Common/potentiometerTrack.png": (120, 120, P + "knob_track", {}),
    "Common/potentiometerProgress.png": (120, 120, P + "knob_progress", {}),
    "Common/potentiometerButton.png": (120, 120, P + "knob_button", {}),
    "Common/music.png": (48, 48, P + "icon_picture", {"icon": "music"}),
    "Common/Sound.png": (48, 48, P + "icon_picture", {"icon": "sound"}),
    "Common/About_Panel1.png": (420, 600, P + "about_panel", {}),
    # tilt world
    "Common/Platform.png": _shape("Platform", "#ffcf6b", "stripes"),
    "Common/Eye.png": (44, 44, P + "eye", {"colour": "yellow"}),
    "Common/Capture_0.png": (40, 40, P + "star", {}),
    "Common/Char.png": (96, 128, "clips.character_picture", {"kind": "zeve", "visible": True}),
    "Common/Gravity_Green.png": (120, 160, P + "gravity_zone", {"colour": "#4fe06a", "up": False}),
    "Common/Gravity_Red.png": (120, 160, P + "gravity_zone", {"colour": "#ff5a5a", "up": True}),
    "Common/saw.png": (74, 72, P + "saw_frame", {}),
    "Common/Replay.png": (80, 80, P + "round_button", {"icon": "replay", "colour": "#6fb6ff"}),
    "Common/Replay_two.png": (80, 80, P + "round_button", {"icon": "replay", "colour": "#6fb6ff", "pressed": True}),
    "Common/stars.png": (32, 32, P + "particle_star", {}),
    # liquid world
    "Common/FaucetSpout.png": (60, 40, P + "faucet", {}),
    "Common/SpoutHandle.png": (40, 60, P + "handle", {}),
    "Common/WaterGlass.png": (60, 80, P + "water_glass", {"shape": "WaterGlass"}),
    "Common/Lava.png": (120, 40, P + "lava", {}),
    "Common/Blast.png": (120, 90, P + "blast", {}),
    "Common/springCollider.png": (40, 16, P + "placeholder_box", {}),
    "Common/JumpPad.png": (46, 60, P + "jump_pad", {}),
    "Common/Rock.png": (40, 40, P + "rock", {}),
    "Common/MotorSwitch.png": (60, 30, P + "motor_switch", {}),
    "Common/WindFan.png": (100, 100, P + "wind_fan", {}),
    "Common/Blocker.png": _shape("Blocker", "#7d8bb0", "stripes"),
    "Common/AnchoredRod.png": _shape("AnchoredRod", "#c98c5a", "dots"),
    "Common/RotPlatform.png": _shape("RotPlatform", "#c9a6ff", "stripes"),
    "Common/LavaContainer.png": _shape("LavaContainer", "#7d6b8f", "dots"),
    "Common/W5_Obstacle_Short.png": _shape("W5_Obstacle_Short", "#9aa7c7", "dots"),
    "Common/W5_Obstacle_Long.png": _shape("W5_Obstacle_Long", "#9aa7c7", "dots"),
    "Common/W5_Obstacle_Vertical.png": _shape("W5_Obstacle_Vertical", "#9aa7c7", "dots"),
    "Common/W5_Box.png": _shape("W5_Box", "#d9a066", "stripes"),
    "Common/W5_MovingPlatform.png": _shape("W5_MovingPlatform", "#7ad3a8", "stripes"),
    "CloseNormal.png": (64, 64, P + "close_button", {}),
    "CloseSelected.png": (64, 64, P + "close_button", {"pressed": True}),
}

CLIPS = clips.CLIPS            # path -> clip builder

# the sections the game plays on each clip; the generator refuses a clip that lacks one
_S = "Common/SAMFILES/"
CLIP_SECTIONS = {
    _S + "Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam": [c + s for c in ("Yellow", "Red", "Green") for s in ("_Respawn", "_Eye")],
    _S + "Zeve_Character/Zeve_Character_Anim.sam": ["Zeve_Idle", "Zeve_Happy", "Zeve_Cry"],
    _S + "Dizu/Dizu_Character_Anim.sam": ["Dizu_Idle", "Dizu_Happy", "Dizu_Cry"],
    _S + "Rudo/Zezi_Character_Anim_V04.sam": ["Rudo_Idle", "Rudo_Happy", "Rudo_Cry"],
    _S + "stars/Star_Anim_V03.sam": ["idle", "blast"],
    _S + "Saw_Creature/Saw_Character_V02.sam": ["Saw_Idle", "Saw_Anim"],
    _S + "saw.sam": ["saw_rotation"],
    _S + "All_Grass/All_Grass.sam": ["grass_01", "grass_02", "grass_03"],
    _S + "Shell_Anim_1/Shell_Anim_1.sam": ["Shell_01_Idle", "Shell_01_Open"],
    _S + "Shell_Anim_2/Shell_Anim_2.sam": ["Shell_02_Idle", "Shell_02_Open"],
    _S + "Shell_Anim_3/Shell_Anim_3.sam": ["Shell_03_Idle", "Shell_03_Open"],
    _S + "Impact/Impact_Anim_V01.sam": ["Impact"],
    _S + "Beads/Beads.sam": ["Eyeblink"],
    _S + "Rope_Creature/Rope_Eyeblink_V03.sam": ["Eye"],
    _S + "Eye_Platform.sam": ["Idle"],
    # pair k shows "idle" at its entry and "out" at its exit; levels use up to four pairs
    _S + "All_Teleports/All_Teleports.sam": ["%s_%s_%d" % (t, w, k) for t in "NS" for w in ("idle", "out") for k in range(1, 5)],
    _S + "GodGlow/God_Glow_Export.sam": ["God_Glow"],
    _S + "Powerups/Powerups_export_01.sam": ["Yellow_Pwr_up"],
    _S + "Quibs_SAM/Quibs_Eyeblink_03.sam": ["Quibs_Title_Blink"],
    _S + "ResultScreenPaper/Result Screen_new_Export.sam": ["Papers_Fall"],
    _S + "Result_Screen/Result_Screen_with _imp_ulti.sam": ["Star%d%s" % (n, s) for s in ("", "_ir") for n in range(4)],
    "Common/Animations/FTUE/Hand_Animation.sam": ["Idle_Tap", "Idle_Flick"],
    "Common/Animations/Ftue_1/Ftue_1.sam": ["Draw_01", "Click", "Draw_02"],
    "Common/Animations/FTUE_2nd_World_Ulti/FTUE_2nd_World_Ulti_Export.sam": ["Open_Shell", "Move_Up", "Click_Attach"],
}
SOUNDS = sounds.SOUNDS         # path -> synthesiser
SHAPE_FILES = shapes.FILES     # path -> shape names
SHADERS = ["Point.vsh", "Point.fsh"]
FONTS = {"fonts/GoodDog Cool.ttf": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"}
