#!/usr/bin/env python3
"""Writes the forms of the picture, irregular geometry and edge blending
windows, and their Chinese catalogue.

The picture control form holds 344 push buttons, most of them in rows that
differ only by name; writing them out by hand invites slips, so the forms
are produced here and the .ui files it writes are committed. Run it from the
repository root after changing a row:

    python3 scripts/make_adjust_forms.py

It writes forms/picturecontrolwindows.ui, forms/alienadjustwindows.ui,
forms/edgemeltingwindows.ui and staticfile/qm/Translate_CN_adjust.ts.
"""

import os
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# --- .ui building blocks -----------------------------------------------------

def sub(parent, tag, attrs=None, text=None):
    element = ET.SubElement(parent, tag, attrs or {})
    if text is not None:
        element.text = text
    return element


def prop(parent, name, stdset=True):
    attrs = {"name": name}
    if not stdset:
        attrs["stdset"] = "0"
    return sub(parent, "property", attrs)


def string_prop(parent, name, value, stdset=True):
    sub(prop(parent, name, stdset), "string", text=value if value else None)


def number_prop(parent, name, value):
    sub(prop(parent, name), "number", text=str(value))


def bool_prop(parent, name, value, stdset=True):
    sub(prop(parent, name, stdset), "bool", text="true" if value else "false")


def enum_prop(parent, name, value):
    sub(prop(parent, name), "enum", text=value)


def set_prop(parent, name, value):
    sub(prop(parent, name), "set", text=value)


def size_prop(parent, name, width, height, stdset=True):
    size = sub(prop(parent, name, stdset), "size")
    sub(size, "width", text=str(width))
    sub(size, "height", text=str(height))


def rect_prop(parent, x, y, width, height):
    rect = sub(prop(parent, "geometry"), "rect")
    for tag, value in (("x", x), ("y", y), ("width", width), ("height", height)):
        sub(rect, tag, text=str(value))


def policy_prop(parent, horizontal, vertical):
    policy = sub(prop(parent, "sizePolicy"), "sizepolicy",
                 {"hsizetype": horizontal, "vsizetype": vertical})
    sub(policy, "horstretch", text="0")
    sub(policy, "verstretch", text="0")


def font_prop(parent, points, bold):
    font = sub(prop(parent, "font"), "font")
    sub(font, "pointsize", text=str(points))
    sub(font, "bold", text="true" if bold else "false")


def widget(parent, cls, name):
    if parent.tag == "layout":
        parent = sub(parent, "item")
    attrs = {"class": cls, "name": name}
    if cls == "QWidget":
        attrs["native"] = "true"
    return sub(parent, "widget", attrs)


def layout(parent, cls, name, spacing=None, margins=None):
    if parent.tag == "layout":
        parent = sub(parent, "item")
    element = sub(parent, "layout", {"class": cls, "name": name})
    if spacing is not None:
        number_prop(element, "spacing", spacing)
    # -1 keeps the style's margin, which the designer writes by leaving the
    # property out.
    if margins is not None:
        for side, value in zip(("left", "top", "right", "bottom"), margins):
            if value >= 0:
                number_prop(element, side + "Margin", value)
    return element


spacer_count = 0


def spacer(parent, horizontal, width, height, size_type="Expanding"):
    global spacer_count
    spacer_count += 1
    orientation = "Horizontal" if horizontal else "Vertical"
    element = sub(sub(parent, "item"), "spacer",
                  {"name": "%sSpacer_%d" % (orientation.lower(), spacer_count)})
    enum_prop(element, "orientation", "Qt::" + orientation)
    if size_type != "Expanding":
        enum_prop(element, "sizeType", "QSizePolicy::" + size_type)
    size_prop(element, "sizeHint", width, height, stdset=False)


def label(parent, name, text, min_width=0, min_height=0):
    element = widget(parent, "QLabel", name)
    if min_width or min_height:
        size_prop(element, "minimumSize", min_width, min_height)
    string_prop(element, "text", text)
    return element


def fixed(element, width, height):
    size_prop(element, "minimumSize", width, height)
    size_prop(element, "maximumSize", width, height)


def title_bar(parent, min_width, title):
    """The title bar every frameless window shares; the skins select its
    parts by these names."""
    bar = widget(parent, "QWidget", "widget_title")
    policy_prop(bar, "Preferred", "Maximum")
    size_prop(bar, "minimumSize", min_width, 28)
    string_prop(bar, "styleSheet", "")
    row = layout(bar, "QHBoxLayout", "horizontalLayout_17", 0, (0, 0, 0, 0))
    icon = widget(row, "QLabel", "title_ico")
    policy_prop(icon, "Minimum", "Preferred")
    size_prop(icon, "minimumSize", 30, 28)
    string_prop(icon, "styleSheet", "")
    string_prop(icon, "text", "")
    caption = widget(row, "QLabel", "label_title")
    policy_prop(caption, "Expanding", "Preferred")
    size_prop(caption, "minimumSize", 0, 28)
    string_prop(caption, "text", title)
    menu = widget(row, "QWidget", "menu_widget")
    policy_prop(menu, "Minimum", "Preferred")
    menu_row = layout(menu, "QHBoxLayout", "horizontalLayout_15", 0, (0, 0, 0, 0))
    close = widget(menu_row, "QPushButton", "close_pbtn")
    policy_prop(close, "Minimum", "Expanding")
    fixed(close, 30, 28)
    string_prop(close, "text", "")
    size_prop(close, "iconSize", 20, 20)
    return bar


def form(cls, width, height):
    ui = ET.Element("ui", {"version": "4.0"})
    sub(ui, "class", text=cls)
    window = sub(ui, "widget", {"class": "QWidget", "name": cls})
    rect_prop(window, 0, 0, width, height)
    string_prop(window, "windowTitle", "Form")
    return ui, window


def write_ui(ui, filename, tabstops=()):
    if tabstops:
        stops = sub(ui, "tabstops")
        for name in tabstops:
            sub(stops, "tabstop", text=name)
    sub(ui, "resources")
    sub(ui, "connections")
    ET.indent(ui, space=" ")
    path = os.path.join(ROOT, "forms", filename)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write(ET.tostring(ui, encoding="unicode"))
        out.write("\n")


# --- Picture control form ----------------------------------------------------

# Group boxes of stepping rows: page, name, title, geometry, column layout,
# its margins, whether the row buttons are fixed (page 1) or only bounded,
# and the rows: row layout, label, label text, minus, plus, row margins.
DEFAULT_ROW = (10, -1, 10, -1)
WIDE_ROW = (20, -1, 20, -1)
LAST_ROW = (10, -1, 10, 0)

GROUPS = [
    ("tab_1", "groupBox", "Picture", (40, 40, 201, 261), "verticalLayout_6", (-1, 9, -1, -1), True, [
        ("horizontalLayout_23", "label_3", "Brightness", "brightsub_btn", "brightadd_btn", DEFAULT_ROW),
        ("horizontalLayout_24", "label_4", "Contrast", "contrastsub_btn", "contrastadd_btn", DEFAULT_ROW),
        ("horizontalLayout_25", "label_5", "Satuation", "saturabilitysub_btn", "saturabilityadd_btn", DEFAULT_ROW),
        ("horizontalLayout_26", "label_6", "Shaprpness", "definitionsub_btn", "definitionadd_btn", DEFAULT_ROW),
        ("horizontalLayout_27", "label_7", "Tone", "huesub_btn", "hueadd_btn", DEFAULT_ROW),
    ]),
    ("tab_1", "groupBox_2", "Postion", (260, 40, 201, 261), "verticalLayout_7", (-1, -1, -1, 141), True, [
        ("horizontalLayout_21", "label_8", "H Position", "hpositionsub_btn", "hpositionadd_btn", DEFAULT_ROW),
        ("horizontalLayout_22", "label_9", "V Position", "vpositionsub_btn", "vpositionadd_btn", DEFAULT_ROW),
    ]),
    ("tab_1", "groupBox_3", "Reproduction rate adjustmen", (480, 40, 201, 261), "verticalLayout_8", (-1, -1, -1, 51), True, [
        ("horizontalLayout_8", "label_10", "H Strat", "ipositionsub_btn", "ipositionadd_btn", DEFAULT_ROW),
        ("horizontalLayout_9", "label_11", "H Size", "hsizesub_btn", "hsizeadd_btn", DEFAULT_ROW),
        ("horizontalLayout_10", "label_12", "V Start", "beginpossub_btn", "beginposadd_btn", DEFAULT_ROW),
        ("horizontalLayout_11", "label_13", "V Size", "vsizesub_btn", "vsizeadd_btn", LAST_ROW),
    ]),
    ("tab_2", "groupBox_4", "Picture", (40, 40, 201, 281), "verticalLayout_3", None, False, [
        ("horizontalLayout_28", "label_14", "Brightness", "brightsub_btn2", "brightadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_29", "label_15", "Contrast", "contrastsub_btn2", "contrastadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_30", "label_17", "H Position", "hpositionsub_btn2", "hpositionadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_31", "label_18", "V Position", "vpositionsub_btn2", "vpositionadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_32", "label_19", "Clock", "clocksub_btn", "clockadd_btn", DEFAULT_ROW),
        ("horizontalLayout_33", "label_30", "Phase", "ppossub_btn", "pposadd_btn", DEFAULT_ROW),
    ]),
    ("tab_2", "groupBox_5", "Bright color balance", (260, 40, 201, 281), "verticalLayout_4", (-1, -1, -1, 131), False, [
        ("horizontalLayout_34", "label_20", "Red", "bredsub_btn", "bredadd_btn", WIDE_ROW),
        ("horizontalLayout_35", "label_21", "Green", "bgreensub_btn", "bgreenadd_btn", WIDE_ROW),
        ("horizontalLayout_36", "label_22", "Blue", "bbluesub_btn", "bblueadd_btn", WIDE_ROW),
    ]),
    ("tab_2", "groupBox_6", "Dark color balance", (480, 40, 201, 281), "verticalLayout_5", (-1, -1, -1, 131), False, [
        ("horizontalLayout_37", "label_25", "Red", "dredsub_btn", "dredadd_btn", WIDE_ROW),
        ("horizontalLayout_38", "label_26", "Green", "dgreensub_btn", "dgreenadd_btn", WIDE_ROW),
        ("horizontalLayout_39", "label_27", "Blue", "dbluesub_btn", "dblueadd_btn", WIDE_ROW),
    ]),
    ("tab_3", "groupBox_7", "Picture", (40, 40, 201, 281), "verticalLayout_9", (-1, -1, -1, 70), False, [
        ("horizontalLayout_40", "label_23", "Brightness", "brightsub_btn3", "brightadd_btn3", DEFAULT_ROW),
        ("horizontalLayout_41", "label_24", "Contrast", "contrastsub_btn3", "contrastadd_btn3", DEFAULT_ROW),
        ("horizontalLayout_42", "label_28", "H Position", "hpositionsub_btn3", "hpositionadd_btn3", DEFAULT_ROW),
        ("horizontalLayout_43", "label_29", "V Position", "vpositionsub_btn3", "vpositionadd_btn3", DEFAULT_ROW),
    ]),
    ("tab_4", "groupBox_8", "Color brightness adjustmen", (40, 10, 201, 271), "verticalLayout_10", (-1, -1, -1, 0), False, [
        ("horizontalLayout_44", "label_36", "Red", "bredsub_btn2", "bredadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_45", "label_37", "Green", "bgreensub_btn2", "bgreenadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_46", "label_38", "Blue", "bbluesub_btn2", "bblueadd_btn2", LAST_ROW),
        ("horizontalLayout_47", "label_39", "Yellow", "byellowsub_btn", "byellowadd_btn", DEFAULT_ROW),
        ("horizontalLayout_48", "label_40", "Purple", "bpurplesub_btn", "bpurpleadd_btn", DEFAULT_ROW),
        ("horizontalLayout_49", "label_46", "Cyan", "bcyansub_btn", "bcyanadd_btn", DEFAULT_ROW),
        ("horizontalLayout_50", "label_47", "Gray", "bgraysub_btn", "bgrayadd_btn", DEFAULT_ROW),
    ]),
    ("tab_4", "groupBox_9", "Color darkness adjustmen", (260, 10, 201, 271), "verticalLayout_11", (-1, -1, -1, 0), False, [
        ("horizontalLayout_51", "label_41", "Red", "dredsub_btn2", "dredadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_52", "label_42", "Green", "dgreensub_btn2", "dgreenadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_53", "label_43", "Blue", "dbluesub_btn2", "dblueadd_btn2", DEFAULT_ROW),
        ("horizontalLayout_54", "label_44", "Yellow", "dyellowsub_btn", "dyellowadd_btn", DEFAULT_ROW),
        ("horizontalLayout_55", "label_45", "Purple", "dpurplesub_btn", "dpurpleadd_btn", DEFAULT_ROW),
        ("horizontalLayout_56", "label_48", "Cyan", "dcyansub_btn", "dcyanadd_btn", DEFAULT_ROW),
        ("horizontalLayout_57", "label_49", "Gray", "dgraysub_btn", "dgrayadd_btn", DEFAULT_ROW),
    ]),
]

# Label without a minimum height, as the window was first drawn.
NO_MIN_HEIGHT = {"label_49"}

PAGES = [
    ("tab_1", "VIDEO"),
    ("tab_2", "VGA"),
    ("tab_3", "DVI/HDMI/YUV"),
    ("tab_4", "Color temperature adjustment"),
    ("tab_5", "Color adjustment"),
]

# Swatch rows in the order they are created: container, its y, layout, name
# prefix, size policy of the buttons (None: default), which indexes take
# focus only by click.
ALL = range(36)
SWATCH_ROWS = [
    ("layoutWidget", 10, "horizontalLayout_4", "rg_color_", ("Minimum", "Fixed"), ALL),
    ("layoutWidget1", 50, "horizontalLayout_5", "r_bcolor_", None, ALL),
    ("layoutWidget2", 90, "horizontalLayout_6", "r__color_", None, range(18)),
    ("layoutWidget3", 130, "horizontalLayout_7", "_gbcolor_", None, ALL),
    ("layoutWidget4", 210, "horizontalLayout_13", "__bcolor_", None, ()),
    ("layoutWidget5", 250, "horizontalLayout_14", "rgbcolor_", None, ()),
    ("layoutWidget6", 170, "horizontalLayout_12", "_g_color_", None, ()),
]

NOTE_PARAGRAPHS = [
    "In computers and displays, red, green, and blue are all used as the three primary colors, "
    "because the three colors can be combined appropriately to produce any other color, "
    "as shown in the upper right figure:",
    "Example: when red and green are added at the same time, the corresponding image will turn yellow, "
    "on the contrary, yellow will decrease.",
    "Example: when red and blue are added at the same time, the corresponding image will turn purple, "
    "on the contrary, purple will decrease.",
    "Example: when green and blue are added at the same time, the corresponding image will turn green, "
    "on the contrary, the cyan color will decrease.\t",
    "Example: when three primary colors are added at the same time, the corresponding image will become "
    "bright, on the contrary, dark.",
    "Note: if you want to adjust the consistency under white, please select the relevant button under "
    "color temperature brightness adjustment to adjust.If you want to adjust the consistency under black, "
    "please select the relevant button adjustment under color temperature dark step adjustment.",
]

NOTE_HTML = (
    '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" "http://www.w3.org/TR/REC-html40/strict.dtd">\n'
    '<html><head><meta name="qrichtext" content="1" /><style type="text/css">\n'
    "p, li { white-space: pre-wrap; }\n"
    "</style></head><body style=\" font-family:'SimSun'; font-size:9pt; font-weight:400; font-style:normal;\">\n"
    + "\n".join(
        '<p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; '
        '-qt-block-indent:0; text-indent:0px;">%s</p>' % paragraph
        for paragraph in NOTE_PARAGRAPHS)
    + "</body></html>")

NOTE_CHINESE = "\n".join([
    "在计算机和显示器中，都是用红、绿、蓝作为三种基色，因为这三种颜色，经过适当的组合，可以产生其他任何颜色，如右上图所示：",
    "例：同时增加红色和绿色，相应的图像会变黄，相反，黄色减少",
    "例：同时增加红色和蓝色，相应的图像会变紫，相反，紫色减少",
    "例：同时增加绿色和蓝色，相应的图像会变青，相反，青色减少",
    "例：三基色同时增加，相应的图像会变亮，相反，变暗",
    "注：如果调节白底下的一致性，请选择色温亮阶调整下的相关按钮调节,如果调节黑底下的一致性，请选择色温暗阶调整下的相关按钮调节",
])

PICTURE_TABSTOPS = [
    "bredadd_btn", "picAdjustTabWidget", "blsub_btn", "bladd_btn", "save_btn", "close_btn",
    "close_pbtn", "brightsub_btn", "brightadd_btn", "contrastsub_btn", "contrastadd_btn",
    "saturabilitysub_btn", "saturabilityadd_btn", "definitionsub_btn", "definitionadd_btn",
    "huesub_btn", "hueadd_btn", "hpositionsub_btn", "hpositionadd_btn", "vpositionsub_btn",
    "vpositionadd_btn", "ipositionsub_btn", "ipositionadd_btn", "hsizesub_btn", "hsizeadd_btn",
    "beginpossub_btn", "beginposadd_btn", "vsizesub_btn", "vsizeadd_btn", "brightsub_btn2",
    "brightadd_btn2", "contrastsub_btn2", "contrastadd_btn2", "hpositionsub_btn2",
    "hpositionadd_btn2", "vpositionsub_btn2", "vpositionadd_btn2", "clocksub_btn", "clockadd_btn",
    "pposadd_btn", "ppossub_btn", "bredsub_btn", "reset_btn", "bgreensub_btn", "bgreenadd_btn",
    "bbluesub_btn", "bblueadd_btn", "dredsub_btn", "dredadd_btn", "dgreensub_btn",
    "dgreenadd_btn", "dbluesub_btn", "dblueadd_btn", "autocolor_btn", "autopos_btn",
    "brightsub_btn3", "brightadd_btn3", "contrastsub_btn3", "contrastadd_btn3",
    "hpositionsub_btn3", "hpositionadd_btn3", "vpositionsub_btn3", "vpositionadd_btn3",
    "bredsub_btn2", "bredadd_btn2", "bgreensub_btn2", "bgreenadd_btn2", "bbluesub_btn2",
    "bblueadd_btn2", "byellowsub_btn", "byellowadd_btn", "bpurplesub_btn", "bpurpleadd_btn",
    "bcyansub_btn", "bgraysub_btn", "bcyanadd_btn", "bgrayadd_btn", "dredsub_btn2",
    "dredadd_btn2", "dgreensub_btn2", "dgreenadd_btn2", "dbluesub_btn2", "dblueadd_btn2",
    "dyellowsub_btn", "dyellowadd_btn", "dpurplesub_btn", "dpurpleadd_btn", "dcyansub_btn",
    "dgraysub_btn", "dcyanadd_btn", "dgrayadd_btn", "textBrowser",
] + ["%s%d" % (prefix, i)
     for prefix in ("rg_color_", "r_bcolor_", "_gbcolor_", "r__color_", "_g_color_", "__bcolor_", "rgbcolor_")
     for i in range(36)]


def step_button(parent, name, plus, fixed_size):
    button = widget(parent, "QPushButton", name)
    if fixed_size:
        fixed(button, 31, 31)
    else:
        size_prop(button, "maximumSize", 31, 31)
    string_prop(button, "text", "")
    bool_prop(button, "addbtn" if plus else "subbtn", True, stdset=False)
    return button


def picture_page(tabs, page_name, title):
    page = widget(tabs, "QWidget", page_name)
    sub(sub(page, "attribute", {"name": "title"}), "string", text=title)
    for group in GROUPS:
        page_of, name, caption, geometry, column, margins, fixed_size, rows = group
        if page_of != page_name:
            continue
        box = widget(page, "QGroupBox", name)
        rect_prop(box, *geometry)
        string_prop(box, "title", caption)
        column_layout = layout(box, "QVBoxLayout", column, 0, margins)
        for row_layout, row_label, text, minus, plus, row_margins in rows:
            row = layout(column_layout, "QHBoxLayout", row_layout, 10, row_margins)
            label(row, row_label, text, 0, 0 if row_label in NO_MIN_HEIGHT else 23)
            step_button(row, minus, False, fixed_size)
            step_button(row, plus, True, fixed_size)
    if page_name == "tab_2":
        for name, text, x in (("autocolor_btn", "Auto Color", 260), ("autopos_btn", "Auto Pos", 370)):
            button = widget(page, "QPushButton", name)
            rect_prop(button, x, 340, 91, 31)
            string_prop(button, "text", text)
    if page_name == "tab_4":
        image = widget(page, "QLabel", "show_rgb_image_lb")
        rect_prop(image, 500, 60, 180, 160)
        size_prop(image, "minimumSize", 180, 160)
        string_prop(image, "text", "")
        note = widget(page, "QTextBrowser", "textBrowser")
        rect_prop(note, 40, 290, 681, 91)
        enum_prop(note, "contextMenuPolicy", "Qt::NoContextMenu")
        string_prop(note, "styleSheet", "color:red;\nborder:none;")
        # Set as "text" (QTextEdit::setText), which takes the designer's rich
        # text as HTML and the Chinese note, plain lines, as plain text;
        # read as HTML those lines would run together into one.
        string_prop(note, "text", NOTE_HTML)
    if page_name == "tab_5":
        colour_page(page)
    return page


def colour_page(page):
    column = layout(page, "QVBoxLayout", "verticalLayout_13")
    grid = widget(column, "QWidget", "color_widget")
    policy_prop(grid, "Preferred", "Expanding")
    arrow = widget(grid, "QLabel", "arrowup_lb")
    rect_prop(arrow, 616, 290, 31, 21)
    font_prop(arrow, 20, True)
    string_prop(arrow, "text", "↑")
    for container, y, row_layout, prefix, policy, click_focus in SWATCH_ROWS:
        holder = widget(grid, "QWidget", container)
        rect_prop(holder, 10, y, 1201, 33)
        row = layout(holder, "QHBoxLayout", row_layout, 0, (0, 0, 0, 0))
        for i in range(36):
            swatch = widget(row, "QPushButton", "%s%d" % (prefix, i))
            if policy:
                policy_prop(swatch, *policy)
            fixed(swatch, 31, 31)
            if i in click_focus:
                enum_prop(swatch, "focusPolicy", "Qt::ClickFocus")
            string_prop(swatch, "text", "")
    note_row = layout(column, "QHBoxLayout", "horizontalLayout_18")
    note = label(note_row, "label_31", "Note: refer to color temperature adjustment instructions", 0, 23)
    string_prop(note, "styleSheet", "color:red;")
    spacer(note_row, True, 40, 20)
    values = layout(column, "QHBoxLayout", "horizontalLayout_16", 15)
    spins = layout(values, "QHBoxLayout", "horizontalLayout_58")
    for caption_name, caption, box_name, min_height in (("label_32", "Red", "r_sb", 23),
                                                        ("label_33", "Green", "g_sb", 23),
                                                        ("label_34", "Blue", "b_sb", 0)):
        label(spins, caption_name, caption, 0, min_height)
        box = widget(spins, "QSpinBox", box_name)
        number_prop(box, "maximum", 255)
    adjust = widget(values, "QPushButton", "rgbadjust_btn")
    size_prop(adjust, "minimumSize", 75, 28)
    string_prop(adjust, "text", "Adjustment")
    spacer(values, True, 40, 20)


def picture_form():
    ui, window = form("PictureControlWindows", 818, 563)
    outer = layout(window, "QVBoxLayout", "verticalLayout_12", 0, (0, 0, 0, 0))
    title_bar(outer, 651, "Picture control")
    main = widget(outer, "QWidget", "widget_main")
    size_prop(main, "minimumSize", 0, 0)
    body = layout(main, "QVBoxLayout", "verticalLayout_2", 10, (10, 15, 10, 20))

    range_row = layout(body, "QHBoxLayout", "horizontalLayout_3", None, (30, -1, -1, -1))
    range_title = widget(range_row, "QLabel", "rangetitle_lb")
    policy_prop(range_title, "Maximum", "Preferred")
    size_prop(range_title, "minimumSize", 120, 23)
    string_prop(range_title, "text", "Adjustment range")
    set_prop(range_title, "alignment", "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
    range_label = widget(range_row, "QLabel", "showrange_lb")
    policy_prop(range_label, "Maximum", "Preferred")
    size_prop(range_label, "minimumSize", 100, 23)
    enum_prop(range_label, "layoutDirection", "Qt::LeftToRight")
    string_prop(range_label, "styleSheet",
                "border:2px solid red;\nborder-top:none;\nborder-right:none;\nborder-left:none;")
    string_prop(range_label, "text", "")
    set_prop(range_label, "alignment", "Qt::AlignCenter")
    spacer(range_row, True, 13, 20)

    middle = layout(body, "QHBoxLayout", "horizontalLayout_2", 5)
    tabs = widget(middle, "QTabWidget", "picAdjustTabWidget")
    for name in ("toolTip", "statusTip", "whatsThis", "accessibleName", "accessibleDescription"):
        string_prop(tabs, name, "")
    number_prop(tabs, "currentIndex", 0)
    for page_name, title in PAGES:
        picture_page(tabs, page_name, title)
    side = layout(middle, "QVBoxLayout", "verticalLayout", None, (-1, 0, -1, 0))
    spacer(side, False, 20, 40)
    extend = widget(side, "QPushButton", "extend_btn")
    policy_prop(extend, "Minimum", "Expanding")
    size_prop(extend, "maximumSize", 31, 31)
    font_prop(extend, 12, False)
    string_prop(extend, "text", ">>")
    spacer(side, False, 20, 40)

    bottom = layout(body, "QHBoxLayout", "horizontalLayout", None, (30, -1, 35, -1))
    label(bottom, "label_51", "Back Light", 0, 31)
    for name, plus in (("blsub_btn", False), ("bladd_btn", True)):
        button = widget(bottom, "QPushButton", name)
        size_prop(button, "minimumSize", 31, 31)
        string_prop(button, "text", "")
        bool_prop(button, "addbtn" if plus else "subbtn", True, stdset=False)
    spacer(bottom, True, 40, 20)
    for name, text, enabled in (("reset_btn", "Reset", False), ("save_btn", "Save", True),
                                ("close_btn", "Close", True)):
        button = widget(bottom, "QPushButton", name)
        if not enabled:
            bool_prop(button, "enabled", False)
        size_prop(button, "minimumSize", 75, 31)
        string_prop(button, "text", text)
    write_ui(ui, "picturecontrolwindows.ui", PICTURE_TABSTOPS)


PICTURE_TEXTS = [
    ("Picture control", "图像调整"),
    ("Adjustment range", "调整范围"),
    ("Picture", "图像"),
    ("Brightness", "亮度"),
    ("Contrast", "对比度"),
    ("Satuation", "饱和度"),
    ("Shaprpness", "清晰度"),
    ("Tone", "色调"),
    ("Postion", "位置"),
    ("H Position", "水平位置"),
    ("V Position", "垂直位置"),
    ("Reproduction rate adjustmen", "重显率调节"),
    ("H Strat", "水平起始位置"),
    ("H Size", "水平大小"),
    ("V Start", "垂直起始位置"),
    ("V Size", "垂直大小"),
    ("Clock", "时钟"),
    ("Phase", "相位"),
    ("Bright color balance", "色彩亮平衡"),
    ("Dark color balance", "色彩暗平衡"),
    ("Red", "红色"),
    ("Green", "绿色"),
    ("Blue", "蓝色"),
    ("Auto Color", "色彩自动调整"),
    ("Auto Pos", "位置自动调整"),
    ("Color brightness adjustmen", "色温亮阶调整"),
    ("Yellow", "黄色"),
    ("Purple", "紫色"),
    ("Cyan", "青色"),
    ("Gray", "灰色"),
    ("Color darkness adjustmen", "色温暗阶调整"),
    (NOTE_HTML, NOTE_CHINESE),
    ("Color temperature adjustment", "色温调整"),
    ("Note: refer to color temperature adjustment instructions", "注：参照色温调整下的说明，在色温调整下微调"),
    ("Adjustment", "调整"),
    ("Color adjustment", "色彩调整"),
    ("Back Light", "背光亮度调整"),
    ("Reset", "系统复位"),
    ("Save", "保存调整"),
    ("Close", "关闭"),
]


# --- Irregular geometry form ---------------------------------------------------

ALIEN_INPUTS = [
    ("horizontalLayout_7", "label", "Screen resolution", "horizontalLayout_6", "RW", "label_2", "RH"),
    ("horizontalLayout_8", "label_7", "Total Lenght", "horizontalLayout_9", "PL", "label_8", "PH"),
    ("horizontalLayout_10", "label_9", "Single Lenght", "horizontalLayout_11", "OPL", "label_11", "OPH"),
    ("horizontalLayout_12", "label_12", "Span Length", "horizontalLayout_13", "IL", "label_13", "IH"),
]

ALIEN_OUTPUTS = [
    ("horizontalLayout", "label_3", "Horizontal start", "had_le", "hok_btn"),
    ("horizontalLayout_2", "label_4", "Horizontal size", "hsize_le", "hsizeok_btn"),
    ("horizontalLayout_3", "label_5", "Vertical start", "vad_le", "vok_btn"),
    ("horizontalLayout_4", "label_6", "Vertical size", "vsize_ld", "vsizeok_btn"),
]

ALIEN_NOTE = ("Note:The horizontal direction is regarded as long and the vertical direction as wide "
              "( format: long * wide )")


def centred_edit(parent, name, text):
    edit = widget(parent, "QLineEdit", name)
    if text is not None:
        string_prop(edit, "text", text)
    set_prop(edit, "alignment", "Qt::AlignCenter")
    return edit


def alien_form():
    ui, window = form("AlienAdjustWindows", 399, 472)
    outer = layout(window, "QVBoxLayout", "verticalLayout_2", 0, (0, 0, 0, 0))
    title_bar(outer, 362, "Special regulation")
    main = widget(outer, "QWidget", "widget_main")
    group = widget(main, "QGroupBox", "Alienadjust_gb")
    bool_prop(group, "enabled", False)
    rect_prop(group, 20, 50, 361, 381)
    size_prop(group, "minimumSize", 0, 23)
    string_prop(group, "title", "Special regulation")
    note = label(group, "label_10", ALIEN_NOTE)
    # Tall enough for the English note's three lines in the skins' bold type.
    rect_prop(note, 20, 325, 331, 52)
    string_prop(note, "styleSheet", "color:red")
    bool_prop(note, "wordWrap", True)

    inputs = widget(group, "QGroupBox", "groupBox")
    rect_prop(inputs, 10, 30, 341, 146)
    string_prop(inputs, "title", "")
    column = layout(inputs, "QVBoxLayout", "verticalLayout")
    for row_name, caption_name, caption, inner_name, first, separator, second in ALIEN_INPUTS:
        row = layout(column, "QHBoxLayout", row_name)
        caption_label = widget(row, "QLabel", caption_name)
        policy_prop(caption_label, "Fixed", "Preferred")
        # Wide enough for "Screen resolution" in the skins' bold type.
        size_prop(caption_label, "minimumSize", 120, 0)
        string_prop(caption_label, "text", caption)
        inner = layout(row, "QHBoxLayout", inner_name)
        centred_edit(inner, first, "0")
        star = label(inner, separator, "*", 25, 0)
        set_prop(star, "alignment", "Qt::AlignCenter")
        centred_edit(inner, second, "0")

    outputs = widget(group, "QWidget", "layoutWidget")
    rect_prop(outputs, 20, 200, 321, 120)
    output_column = layout(outputs, "QVBoxLayout", "verticalLayout_3", None, (0, 0, 0, 0))
    for row_name, caption_name, caption, edit_name, button_name in ALIEN_OUTPUTS:
        row = layout(output_column, "QHBoxLayout", row_name, 8)
        caption_label = widget(row, "QLabel", caption_name)
        if caption_name == "label_3":
            policy_prop(caption_label, "Preferred", "Preferred")
        size_prop(caption_label, "minimumSize", 96, 23)
        string_prop(caption_label, "text", caption)
        edit = centred_edit(row, edit_name, None)
        size_prop(edit, "minimumSize", 0, 23)
        button = widget(row, "QPushButton", button_name)
        size_prop(button, "minimumSize", 83, 23)
        string_prop(button, "text", "Apply")

    check = widget(main, "QCheckBox", "startadjust_cb")
    rect_prop(check, 20, 10, 181, 23)
    size_prop(check, "minimumSize", 0, 23)
    string_prop(check, "text", "Starting adjustment")
    write_ui(ui, "alienadjustwindows.ui")


ALIEN_TEXTS = [
    ("Special regulation", "异形调节"),
    (ALIEN_NOTE, "注：水平方向视为长，垂直方向视为宽（格式：长 * 宽）"),
    ("Screen resolution", "屏幕分辨率"),
    ("Total Lenght", "总长度"),
    ("Single Lenght", "单屏长度"),
    ("Span Length", "间距长度"),
    ("Horizontal start", "水平起始调节"),
    ("Apply", "应用"),
    ("Horizontal size", "水平SIZE调节"),
    ("Vertical start", "垂直起始调节"),
    ("Vertical size", "垂直SIZE调节"),
    ("Starting adjustment", "启动调节"),
]


# --- Edge blending form ------------------------------------------------------------


def edge_form():
    ui, window = form("EdgeMeltingWindows", 342, 281)
    outer = layout(window, "QVBoxLayout", "verticalLayout", 0, (0, 0, 0, 0))
    title_bar(outer, 341, "Border effect")
    body = widget(outer, "QWidget", "widget")
    size_prop(body, "minimumSize", 341, 251)
    check = widget(body, "QCheckBox", "enable_cb")
    rect_prop(check, 20, 10, 181, 31)
    size_prop(check, "minimumSize", 0, 23)
    string_prop(check, "text", "Use fusion effect")
    group = widget(body, "QGroupBox", "fuseadjust_gb")
    bool_prop(group, "enabled", False)
    rect_prop(group, 20, 50, 301, 181)
    string_prop(group, "title", "Fusion regulation")
    for name, text, y in (("label", "Horizontal", 30), ("label_2", "Vertical", 90)):
        caption = label(group, name, text, 0, 23)
        # Wide enough for "Horizontal" in the skins' bold type; the spin
        # boxes sit right of it.
        rect_prop(caption, 30, y, 75, 23)
    for name, y in (("hadjust_sd", 60), ("vadjust_sd", 130)):
        slider = widget(group, "QSlider", name)
        rect_prop(slider, 30, y, 160, 19)
        number_prop(slider, "maximum", 100)
        enum_prop(slider, "orientation", "Qt::Horizontal")
    apply = widget(group, "QPushButton", "apply_btn")
    rect_prop(apply, 220, 120, 71, 29)
    string_prop(apply, "text", "Apply")
    for name, y in (("hadjust_sb", 30), ("vadjust_sb", 90)):
        box = widget(group, "QSpinBox", name)
        rect_prop(box, 110, y, 61, 23)
        size_prop(box, "minimumSize", 0, 23)
        number_prop(box, "maximum", 100)
    write_ui(ui, "edgemeltingwindows.ui")


EDGE_TEXTS = [
    ("Border effect", "边缘融合"),
    ("Use fusion effect", "使用融合效果"),
    ("Fusion regulation", "融合调节"),
    ("Horizontal", "水平调节"),
    ("Vertical", "垂直调节"),
    ("Apply", "应用"),
]


# --- Catalogue ------------------------------------------------------------------------


def write_catalogue():
    ts = ET.Element("TS", {"version": "2.1", "language": "zh_CN", "sourcelanguage": "en"})
    for context, texts in (("PictureControlWindows", PICTURE_TEXTS),
                           ("AlienAdjustWindows", ALIEN_TEXTS),
                           ("EdgeMeltingWindows", EDGE_TEXTS)):
        element = sub(ts, "context")
        sub(element, "name", text=context)
        for source, translation in texts:
            message = sub(element, "message")
            sub(message, "source", text=source)
            sub(message, "translation", text=translation)
    ET.indent(ts, space="    ")
    path = os.path.join(ROOT, "staticfile", "qm", "Translate_CN_adjust.ts")
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(ET.tostring(ts, encoding="unicode"))
        out.write("\n")


if __name__ == "__main__":
    picture_form()
    alien_form()
    edge_form()
    write_catalogue()
