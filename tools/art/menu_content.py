#!/usr/bin/env python3
"""Writes the menu template (content/templates/Menu/Menu.template.json) and the ant skin templates
(content/templates/Skins/). Run from content/: python3 ../tools/art/menu_content.py"""
import json
M = "Menu"
P = f"{M}/Panel"
C = f"{P}/Card"

LEADER = [("Classic", "Classic", "#2B1A10", None, None),
          ("Ember", "Ember", "#B3261E", "band", "#FFC94A"),
          ("Forest", "Forest", "#2E7D32", "spots", "#C5E1A5"),
          ("Royal", "Royal", "#5E2A84", "crown", "#FFD54F"),
          ("Frost", "Frost", "#3A8FC1", "band", "#FFFFFF")]
SWARM = [("Classic", "Classic", "#4A2E1C", None, None),
         ("Amber", "Amber", "#C7811F", "band", "#4A2A0A"),
         ("Moss", "Moss", "#4F7F2A", "spots", "#DCEDC8"),
         ("Night", "Night", "#22306E", "spots", "#FFFFFF"),
         ("Rose", "Rose", "#C2185B", "band", "#FFE0EC")]

def sphere(name, pos, scale, color):
    return {"name": name, "transform": {"position": pos, "scale": scale},
            "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": {"color": color}}]}

def pattern(kind, color):
    if kind == "band":
        return [sphere("Band", [0, 0.2, -0.13], [0.26, 0.12, 0.09], color)]
    if kind == "spots":
        return [sphere("Spot (1)", [0.05, 0.24, -0.17], [0.09, 0.06, 0.09], color),
                sphere("Spot (2)", [-0.05, 0.24, -0.1], [0.09, 0.06, 0.09], color),
                sphere("Spot (3)", [0, 0.23, -0.24], [0.08, 0.06, 0.08], color)]
    if kind == "crown":
        return [{"name": "Crown", "transform": {"position": [0, 0.24, 0.17], "scale": [0.12, 0.03, 0.12]},
                 "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": {"color": color}}]},
                sphere("Jewel", [0, 0.29, 0.17], [0.05, 0.05, 0.05], "#E53935")]
    return []

def skin_template(folder, skin):
    name, display, color, kind, pcolor = skin
    t = {"name": name, "components": [{"type": "AntSkin", "displayName": display, "color": color}]}
    kids = pattern(kind, pcolor) if kind else []
    if kids: t["children"] = kids
    json.dump(t, open(f"templates/Skins/{folder}/{name}.template.json", "w"), indent=2)

for s in LEADER: skin_template("Leader", s)
for s in SWARM: skin_template("Swarm", s)

def rt(anchorMin=(0.5, 0.5), anchorMax=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchorMin), "anchorMax": list(anchorMax or anchorMin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r

def fill(size=(0, 0)):
    return rt((0, 0), (1, 1), (0, 0), size)

def text(t, size, color="#3B2A1E", align="MiddleCenter"):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}

def label(t, size, color="#3B2A1E"):
    return {"name": "Label", "components": [fill(), text(t, size, color)]}

def ui_element(visible=True, deactivate=False, fade=0.2):
    return {"type": "UIElement", "startVisible": visible, "deactivateWhenHidden": deactivate, "useUnscaledTime": True,
            "showAnimation": {"fade": {"enabled": True, "duration": fade}},
            "hideAnimation": {"fade": {"enabled": True, "duration": fade}}}

PAGE_W = 860

def skins_panel(name, cell, objectID, skins, prefix):
    path = f"{C}/SkinsPage/{name}"
    pages = []
    for i, (sname, display, color, kind, pcolor) in enumerate(skins):
        what = {"band": "with a band", "spots": "with spots", "crown": "with a crown"}.get(kind, "plain")
        pages.append({
            "name": f"Page {i}",
            "components": [rt((0, 0), (0, 1), (PAGE_W * i, 0), (PAGE_W, 0), pivot=(0, 0.5))],
            "children": [
                {"name": "Card", "components": [rt((0.5, 0.5), None, (0, 20), (760, 700)),
                                                {"type": "Image", "color": "#FFFFFF"}]},
                {"name": "Ant", "components": [rt((0.5, 0.5), None, (0, 140), (380, 380)),
                                               {"type": "Image", "sprite": "icons/Ant", "color": color,
                                                "raycastTarget": False}]},
                {"name": "Pattern", "components": [rt((0.5, 0.5), None, (0, -110), (700, 80)),
                                                   text(f"<b>{display}</b>  {what}", 54)]},
                {"name": "Choose", "components": [
                    rt((0.5, 0.5), None, (0, -250), (560, 150)),
                    {"type": "Image", "color": "#6CC24A"},
                    {"type": "Button", "OnClick": [{"target": f"{path}#SkinSelector", "operation": "ChooseSkin",
                                                    "argument": sname}]}],
                 "children": [label("Choose", 64, "#1F3A12")]}]})
    n = len(skins)
    dots = []
    for i in range(n):
        dots.append({"name": f"Dot {i}", "components": [
            {"type": "RectTransform"}, {"type": "LayoutElement"}, {"type": "ChainCell"},
            {"type": "Image", "color": "#8D6E63"},
            {"type": "Button", "OnClick": [{"target": f"{path}/Pages#PagedScrollRect", "operation": "GoToPage",
                                            "argument": i}]}]})
    return {"name": name,
            "components": [rt((0, 0), (1, 1), (0, -90), (0, -180)),
                           ui_element(visible=(cell == 0)),
                           {"type": "UIElementsGroup", "elements": [f"{path}#UIElement"]},
                           {"type": "SkinSelector", "objectID": objectID, "skinsPath": f"Skins/{objectID}",
                            "defaultSkin": "Classic", "currentSkinTXT": f"{path}/Current#Text",
                            "labelPrefix": prefix}],
            "children": [
                {"name": "Pages", "components": [
                    rt((0.5, 1), None, (0, -30), (PAGE_W, 780), pivot=(0.5, 1)),
                    {"type": "Image", "color": "#00000008"},
                    {"type": "RectMask"},
                    {"type": "ScrollRect", "content": f"{path}/Pages/Content#RectTransform",
                     "horizontal": True, "vertical": False},
                    {"type": "PagedScrollRect", "pagesCount": n, "pageChangePercentage": 0.25,
                     "changingPageDuration": 0.25,
                     "OnPageChanged": [{"target": f"{path}/Dots#HighlighterCellChain", "operation": "HighlightCell"}]}],
                 "children": [{"name": "Content", "components": [
                     rt((0, 0), (0, 1), (0, 0), (PAGE_W * n, 0), pivot=(0, 0.5))], "children": pages}]},
                {"name": "Dots", "components": [
                    rt((0.5, 1), None, (0, -830), (110 * n + 40, 100), pivot=(0.5, 1)),
                    {"type": "HorizontalLayoutGroup", "padding": {"left": 10, "right": 10, "top": 15, "bottom": 15},
                     "spacing": 12, "childAlignment": "MiddleCenter", "childForceExpandHeight": False},
                    {"type": "HighlighterCellChain", "defaultCell": 0, "allowCellDeselection": False,
                     "highlightWidthMultiplier": 1.3, "highlightHeightMultiplier": 1.3}],
                 "children": dots},
                {"name": "Current", "components": [rt((0.5, 1), None, (0, -950), (800, 90), pivot=(0.5, 1)),
                                                   text("", 52)]}]}

who_cells = []
for i, (n, t) in enumerate([("Leader", "Leader"), ("Swarm", "Swarm")]):
    who_cells.append({"name": n, "components": [
        {"type": "RectTransform"}, {"type": "LayoutElement"}, {"type": "ChainCell"},
        {"type": "Image", "color": "#F2A33A"},
        {"type": "Button", "OnClick": [{"target": f"{C}/SkinsPage/Who#HighlighterCellChain",
                                        "operation": "CellAction", "argument": i}]}],
        "children": [label(t, 60)]})

skins_page = {"name": "SkinsPage",
              "components": [rt((0, 0), (1, 1), (0, -150), (0, -300)), ui_element()],
              "children": [
                  {"name": "Who", "components": [
                      rt((0.5, 1), None, (0, 0), (760, 150), pivot=(0.5, 1)),
                      {"type": "HorizontalLayoutGroup", "padding": {"left": 20, "right": 20, "top": 15, "bottom": 15},
                       "spacing": 20, "childAlignment": "MiddleCenter", "childForceExpandHeight": False},
                      {"type": "HighlighterCellChain", "defaultCell": 0, "allowCellDeselection": False,
                       "highlightWidthMultiplier": 1.12, "highlightHeightMultiplier": 1.12}],
                   "children": who_cells},
                  {"name": "Navigation", "components": [
                      {"type": "NavigationPanel", "myUIEG": f"{C}/SkinsPage/LeaderSkins#UIElementsGroup",
                       "cellChain": f"{C}/SkinsPage/Who#HighlighterCellChain", "myPanelCellIndex": 0},
                      {"type": "NavigationPanel", "myUIEG": f"{C}/SkinsPage/SwarmSkins#UIElementsGroup",
                       "cellChain": f"{C}/SkinsPage/Who#HighlighterCellChain", "myPanelCellIndex": 1}]},
                  skins_panel("LeaderSkins", 0, "Leader", LEADER, "Leader: "),
                  skins_panel("SwarmSkins", 1, "Swarm", SWARM, "Swarm: ")]}

def switch_row(name, y, music):
    path = f"{C}/SettingsPage/{name}"
    return {"name": name, "components": [rt((0.5, 1), None, (0, y), (820, 170), pivot=(0.5, 1))],
            "children": [
                {"name": "Title", "components": [rt((0, 0), (0.5, 1), (0, 0), (0, 0)),
                                                 text(f"<b>{name}</b>", 70, align="MiddleLeft")]},
                {"name": "Switch", "components": [
                    rt((1, 0.5), None, (0, 0), (340, 160), pivot=(1, 0.5)),
                    {"type": "Image", "color": "#6CC24A"},
                    {"type": "Button", "OnClick": [{"target": f"{path}/Switch#AudioToggle", "operation": "Toggle"}]},
                    {"type": "AudioToggle", "music": music, "label": f"{path}/Switch/Label#Text",
                     "background": f"{path}/Switch#Image"}],
                 "children": [label("On", 64, "#1F3A12")]}]}

settings_page = {"name": "SettingsPage",
                 "components": [rt((0, 0), (1, 1), (0, -150), (0, -300)), ui_element()],
                 "children": [switch_row("Sound", -60, False), switch_row("Music", -280, True)]}

def tab_button(name, x, t):
    return {"name": name, "components": [
        rt((0.5, 1), None, (x, -150), (420, 130), pivot=(0.5, 1)),
        {"type": "Image", "color": "#FFE9A8"},
        {"type": "TabButton", "normalColor": "#C9B98C", "pressedColor": "#B0A070", "disabledColor": "#FFFFFF"}],
        "children": [label(f"<b>{t}</b>", 60)]}

card = {"name": "Card",
        "components": [rt((0.5, 0.5), None, (0, -20), (960, 1560)),
                       {"type": "Image", "color": "#FFF6E0"},
                       {"type": "TabGroup", "defaultTabIndex": 0, "tabs": [
                           {"tabUIE": f"{C}/SkinsPage#UIElement", "tabButton": f"{C}/SkinsTab#TabButton"},
                           {"tabUIE": f"{C}/SettingsPage#UIElement", "tabButton": f"{C}/SettingsTab#TabButton"}]}],
        "children": [
            {"name": "Title", "components": [rt((0.5, 1), None, (0, -20), (600, 120), pivot=(0.5, 1)),
                                             text("<b>Menu</b>", 84)]},
            {"name": "Close", "components": [
                rt((1, 1), None, (-20, -20), (140, 140), pivot=(1, 1)),
                {"type": "Image", "color": "#D9534F"},
                {"type": "Button", "OnClick": [{"target": f"{P}#UIElementsGroup", "operation": "ChangeVisibility",
                                                "argument": False}]}],
             "children": [label("<b>X</b>", 72, "#FFFFFF")]},
            tab_button("SkinsTab", -220, "Skins"), tab_button("SettingsTab", 220, "Settings"),
            skins_page, settings_page]}

menu = {"name": M,
        "components": [{"type": "Canvas", "sortingOrder": 40}, {"type": "UiRaycaster"}, {"type": "GamePause"},
                       # Lying ants (layer 9) pop when the pointer comes over them.
                       {"type": "ZPointerEventSystem3D", "detectMultipleObjects": False, "detectableLayers": 512}],
        "children": [
            {"name": "MenuButton", "components": [
                rt((1, 1), None, (-36, -36), (150, 150), pivot=(1, 1)),
                {"type": "Image", "color": "#3E2A1ECC"},
                {"type": "Button", "OnClick": [{"target": f"{P}#UIElementsGroup", "operation": "ChangeVisibility",
                                                "argument": True}]}],
             "children": [label("<b>≡</b>", 110, "#FFF3D6")]},
            {"name": "Panel", "components": [
                fill(), {"type": "Image", "color": "#000000A0"},
                {"type": "UIElement", "startVisible": False, "deactivateWhenHidden": True, "useUnscaledTime": True,
                 "showAnimation": {"fade": {"enabled": True, "duration": 0.2},
                                   "scale": {"enabled": True, "duration": 0.3, "easing": {"Easing": "EaseOutBack"}},
                                   "hiddenScale": [0.9, 0.9, 1]},
                 "hideAnimation": {"fade": {"enabled": True, "duration": 0.15}}},
                {"type": "UIElementsGroup", "elements": [f"{P}#UIElement"],
                 "OnShowStarted": [{"target": f"{M}#GamePause", "operation": "Pause"}],
                 "OnHideStarted": [{"target": f"{M}#GamePause", "operation": "Resume"}]}],
             "children": [card]}]}
json.dump(menu, open("templates/Menu/Menu.template.json", "w"), indent=2, ensure_ascii=False)
