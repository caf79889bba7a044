#pragma once
// The registered window messages of the program and its libraries: each is known by its full
// registered string, the message's symbolic name, a hyphen and a GUID in braces, character for
// character (the two edit-box GUIDs are in lower case). The number of each is fixed at compile
// time from its string (platform/Messages.h), so every unit, library and outside layer that
// uses the same string holds the same number, valid from load until exit.
//
// What wParam and lParam carry is given beside each message. A payload that is more than a
// number (a receive buffer, a record, a text) travels as a copy in the message's payload, never
// as a pointer, so a queued message never points into a worker's changing state.

#include "platform/Messages.h"

#include <string_view>

namespace registered {

// wParam: the input's port number; payload: the received bytes (std::string).
inline constexpr std::string_view UM_RECEIVE_DATA_STRING = "UM_RECEIVE_DATA-{DD9FC8F8-082F-44C1-832B-8D75C832129A}";
// wParam: the port number; lParam 0. No data came within the port's time-out.
inline constexpr std::string_view UM_DATA_TIMEOUT_STRING = "UM_DATA_TIMEOUT-{2E7B1758-0EF5-4223-BB67-95FCFB8AA1C6}";
// wParam: the port number; lParam: the sentence-type code found, or -1.
inline constexpr std::string_view UM_RS232_PORT_FOUND_STRING = "UM_RS232_PORT_FOUND-{37CC25F6-DF52-462B-BEA9-1216FA2DAF8D}";
// wParam 255: product data (payload the description text); 51: a position record (payload its copy); all bits set: the reader ended.
inline constexpr std::string_view UM_GARMIN_STRING = "UM_GARMIN-{372DC773-B240-4457-8305-91474CC0F322}";
// wParam: the port number; payload: the replayed sentence (std::string).
inline constexpr std::string_view UM_REPLAY_STRING = "UM_REPLAY-{1D7697CA-DC15-4F30-943E-7AD9F97048A7}";
// wParam: position reached (0 at the start); lParam: total (0 when finished).
inline constexpr std::string_view UM_PROGRESS_BAR_STRING = "UM_PROGRESS_BAR-{7010B65C-917D-4C50-8AFE-80AE3BEAA594}";
// wParam 0, lParam 0: the loader has filled its list.
inline constexpr std::string_view UM_END_THREAD_STRING = "UM_END_THREAD-{2F9560E7-C2F9-4915-A58F-6DA582114CFE}";
// Handled as UM_END_THREAD.
inline constexpr std::string_view UM_WRECK_THREAD_STRING = "UM_WRECK_THREAD-{BF744E0D-6248-42F1-8B16-6D0DEF2B2FDF}";
// wParam 0, lParam 0: the tidal streams were recomputed.
inline constexpr std::string_view UM_TIDAL_STREAM_UPDATE_STRING = "UM_TIDAL_STREAM_UPDATE-{A4CEF7B3-AC3D-4C15-927A-78850E850FF5}";
// wParam 0, lParam 0: once a second from the active-waypoint thread.
inline constexpr std::string_view UWM_ACTIVE_WPT_UPDATE_STRING = "UWM_ACTIVE_WPT_UPDATE-{EFF6545C-31B9-4088-B86F-C280A7B1D1F8}";
inline constexpr std::string_view UM_SOCKET_ACCEPT_STRING = "UM_SOCKET_ACCEPT-{19ED1659-6C08-4141-A652-628ABE80BE34}";
inline constexpr std::string_view UM_SOCKET_CONNECT_STRING = "UM_SOCKET_CONNECT-{3E183C10-8CA2-4760-A951-B14424C0EC30}";
inline constexpr std::string_view UM_SOCKET_DISCONNECT_STRING = "UM_SOCKET_DISCONNECT-{1378EC04-DE91-4AB0-BB56-BE7029D79F01}";
inline constexpr std::string_view UM_SOCKET_ERROR_STRING = "UM_SOCKET_ERROR-{9930AE7E-EF04-462C-83E6-E349F0CC6220}";
inline constexpr std::string_view UM_SOCKET_SEND_STRING = "UM_SOCKET_SEND-{8F233E21-BA6B-4C96-8169-A0EECE5D288E}";
inline constexpr std::string_view UM_AIS_TARGET_DATA_STRING = "UM_AIS_TARGET_DATA-{AABD2EFD-0B79-4173-B733-B2DB0F734342}";
inline constexpr std::string_view UM_CLEAR_AIS_DATA_STRING = "UM_CLEAR_AIS_DATA-{C0DF3B81-2188-4610-955C-73A4A978D870}";
inline constexpr std::string_view UM_CLEAR_ARPA_DATA_STRING = "UM_CLEAR_ARPA_DATA-{D5E3D8E8-CA97-4DCE-849A-02BA36CD5875}";
inline constexpr std::string_view UM_SEND_MESSAGE_STRING = "UM_SEND_MESSAGE-{96970BB8-B96D-4193-AAA3-18ED9CD68215}";
// wParam: a 16-bit value passed on; payload: the output text (std::string).
inline constexpr std::string_view UM_AUTOPILOT_OUTPUT_STRING = "UM_AUTOPILOT_OUTPUT-{C8AF2937-67D7-43C4-A48F-31E9A3F9B1A9}";
inline constexpr std::string_view UM_SIMULATE_TIME_STRING = "UM_SIMULATE_TIME-{85C0EAE2-3DC1-413F-A21F-273A8F43DB73}";
inline constexpr std::string_view UM_UPDATE_ALPHA_PANE_STRING = "UM_UPDATE_ALPHA_PANE-{AEAF354E-3583-49F9-996D-D33EA930320B}";
// Sent; the main frame answers with this message's own number.
inline constexpr std::string_view UWM_QUORL_IDENTIFY_WINDOW_STRING = "UWM_QUORL_IDENTIFY_WINDOW-{1D0D4DBE-E48E-43C4-A474-BE0A5CFE40BF}";
// Sent; wParam: the active chart view.
inline constexpr std::string_view UWM_REALISE_PALETTE_STRING = "UWM_REALISE_PALETTE-{3C8F6525-B9F6-4199-B300-A3B5120C9F74}";
inline constexpr std::string_view UM_CONTROLS_UPDATE_STRING = "UM_CONTROLS_UPDATE-{C4C614C0-CFBD-45F1-A513-86DD91443C64}";
inline constexpr std::string_view UM_PAINT_WINDOW_STRING = "UM_PAINT_WINDOW-{73DA41D9-30B0-4F1A-8034-B33C62AD5197}";
inline constexpr std::string_view UM_CLICKED_STRING = "UM_CLICKED-{D3638D0A-2F08-415F-918F-524FBD6C177C}";
inline constexpr std::string_view UM_BUTTON_DOWN_STRING = "UM_BUTTON_DOWN-{20CAE8CB-D830-4603-B551-A96E86611928}";
inline constexpr std::string_view UM_LIST_VALIDATE_STRING = "UM_LIST_VALIDATE-{6C311578-E643-42A6-84F5-4E453E27A11C}";
inline constexpr std::string_view UM_LIST_START_EDIT_STRING = "UM_LIST_START_EDIT-{B151B0C2-F50D-45B6-A9D2-D394C0B04B07}";
inline constexpr std::string_view UM_LIST_SET_ITEMS_STRING = "UM_LIST_SET_ITEMS-{DFD60003-CA7F-4702-B4EC-26E3A9B87C75}";
inline constexpr std::string_view UM_LIST_IMAGE_LIST_STRING = "UM_LIST_IMAGE_LIST-{7F2CA28D-1A45-4ECC-878A-15E64D3C92B9}";
inline constexpr std::string_view UM_LIST_BUTTON_PRESS_STRING = "UM_LIST_BUTTON_PRESS-{9D0A06D6-A65D-4FFC-ACEF-101B0AC20CA4}";
inline constexpr std::string_view UM_EDITBOX_FOCUS_DATA_STRING = "UM_EDITBOX_FOCUS_DATA-{67f4b673-533f-4e09-8003-365c753e8457}";
inline constexpr std::string_view UM_EDITBOX_KILL_FOCUS_DATA_STRING = "UM_EDITBOX_KILL_FOCUS_DATA-{9db42070-6b61-4e40-861f-c7d57f74ec34}";
inline constexpr std::string_view UM_EDIT_UPDATE_STRING = "UM_EDIT_UPDATE-{152748D2-5AB3-468A-85C3-E383DF168347}";
inline constexpr std::string_view UM_EDIT_ANGLE_STRING = "UM_EDIT_ANGLE-{7D2954D2-4F1F-437B-A949-7C671A7D9B0A}";
inline constexpr std::string_view UM_EDIT_CLOCK_STRING = "UM_EDIT_CLOCK-{31F9D04C-A8B1-4154-9C02-1E833A079E3B}";
inline constexpr std::string_view UM_SET_FOCUS_STRING = "UM_SET_FOCUS-{4A2F2607-858E-4441-A158-B5EAEC0DF087}";
inline constexpr std::string_view UM_KILL_FOCUS_STRING = "UM_KILL_FOCUS-{503175A4-3DF1-47D4-9760-9D3F3DE3E6D3}";
inline constexpr std::string_view UM_SLIDER_UPDATE_STRING = "UM_SLIDER_UPDATE-{A799FDCF-3660-4EEA-A66A-07949983E14F}";
inline constexpr std::string_view UWM_PORT_ZADOV_DATA_EDIT_RBUTTON_DOWN_STRING = "UWM_PORT_ZADOV_DATA_EDIT_RBUTTON_DOWN-{11FD3C15-4568-445A-93C4-841FB871A473}";
// The two messages that belong to the libraries alone.
// Posted by the route library after an activation, wParam 0, lParam 0.
inline constexpr std::string_view UM_REFRESHT_CHART_STRING = "UM_REFRESHT_CHART-{BAC53094-B756-4773-A290-FD824674F27B}";
// Handled by the chart library's notes-on-chart dialog.
inline constexpr std::string_view UM_CHART_NOTE_STRING = "UM_CHART_NOTE-{1A352D0F-78C9-469E-B59D-DC9913AF1889}";

struct Entry {
    std::string_view symbol;
    std::string_view registered;
};

// Every registered string, the program's first, then the two of the libraries.
inline constexpr Entry kTable[] = {
    {"UM_RECEIVE_DATA", UM_RECEIVE_DATA_STRING},
    {"UM_DATA_TIMEOUT", UM_DATA_TIMEOUT_STRING},
    {"UM_RS232_PORT_FOUND", UM_RS232_PORT_FOUND_STRING},
    {"UM_GARMIN", UM_GARMIN_STRING},
    {"UM_REPLAY", UM_REPLAY_STRING},
    {"UM_PROGRESS_BAR", UM_PROGRESS_BAR_STRING},
    {"UM_END_THREAD", UM_END_THREAD_STRING},
    {"UM_WRECK_THREAD", UM_WRECK_THREAD_STRING},
    {"UM_TIDAL_STREAM_UPDATE", UM_TIDAL_STREAM_UPDATE_STRING},
    {"UWM_ACTIVE_WPT_UPDATE", UWM_ACTIVE_WPT_UPDATE_STRING},
    {"UM_SOCKET_ACCEPT", UM_SOCKET_ACCEPT_STRING},
    {"UM_SOCKET_CONNECT", UM_SOCKET_CONNECT_STRING},
    {"UM_SOCKET_DISCONNECT", UM_SOCKET_DISCONNECT_STRING},
    {"UM_SOCKET_ERROR", UM_SOCKET_ERROR_STRING},
    {"UM_SOCKET_SEND", UM_SOCKET_SEND_STRING},
    {"UM_AIS_TARGET_DATA", UM_AIS_TARGET_DATA_STRING},
    {"UM_CLEAR_AIS_DATA", UM_CLEAR_AIS_DATA_STRING},
    {"UM_CLEAR_ARPA_DATA", UM_CLEAR_ARPA_DATA_STRING},
    {"UM_SEND_MESSAGE", UM_SEND_MESSAGE_STRING},
    {"UM_AUTOPILOT_OUTPUT", UM_AUTOPILOT_OUTPUT_STRING},
    {"UM_SIMULATE_TIME", UM_SIMULATE_TIME_STRING},
    {"UM_UPDATE_ALPHA_PANE", UM_UPDATE_ALPHA_PANE_STRING},
    {"UWM_QUORL_IDENTIFY_WINDOW", UWM_QUORL_IDENTIFY_WINDOW_STRING},
    {"UWM_REALISE_PALETTE", UWM_REALISE_PALETTE_STRING},
    {"UM_CONTROLS_UPDATE", UM_CONTROLS_UPDATE_STRING},
    {"UM_PAINT_WINDOW", UM_PAINT_WINDOW_STRING},
    {"UM_CLICKED", UM_CLICKED_STRING},
    {"UM_BUTTON_DOWN", UM_BUTTON_DOWN_STRING},
    {"UM_LIST_VALIDATE", UM_LIST_VALIDATE_STRING},
    {"UM_LIST_START_EDIT", UM_LIST_START_EDIT_STRING},
    {"UM_LIST_SET_ITEMS", UM_LIST_SET_ITEMS_STRING},
    {"UM_LIST_IMAGE_LIST", UM_LIST_IMAGE_LIST_STRING},
    {"UM_LIST_BUTTON_PRESS", UM_LIST_BUTTON_PRESS_STRING},
    {"UM_EDITBOX_FOCUS_DATA", UM_EDITBOX_FOCUS_DATA_STRING},
    {"UM_EDITBOX_KILL_FOCUS_DATA", UM_EDITBOX_KILL_FOCUS_DATA_STRING},
    {"UM_EDIT_UPDATE", UM_EDIT_UPDATE_STRING},
    {"UM_EDIT_ANGLE", UM_EDIT_ANGLE_STRING},
    {"UM_EDIT_CLOCK", UM_EDIT_CLOCK_STRING},
    {"UM_SET_FOCUS", UM_SET_FOCUS_STRING},
    {"UM_KILL_FOCUS", UM_KILL_FOCUS_STRING},
    {"UM_SLIDER_UPDATE", UM_SLIDER_UPDATE_STRING},
    {"UWM_PORT_ZADOV_DATA_EDIT_RBUTTON_DOWN", UWM_PORT_ZADOV_DATA_EDIT_RBUTTON_DOWN_STRING},
    {"UM_REFRESHT_CHART", UM_REFRESHT_CHART_STRING},
    {"UM_CHART_NOTE", UM_CHART_NOTE_STRING},
};

}  // namespace registered

// The numbers, by symbolic name.
inline constexpr std::uint32_t UM_RECEIVE_DATA = platform::RegisteredMessageNumber(registered::UM_RECEIVE_DATA_STRING);
inline constexpr std::uint32_t UM_DATA_TIMEOUT = platform::RegisteredMessageNumber(registered::UM_DATA_TIMEOUT_STRING);
inline constexpr std::uint32_t UM_RS232_PORT_FOUND = platform::RegisteredMessageNumber(registered::UM_RS232_PORT_FOUND_STRING);
inline constexpr std::uint32_t UM_GARMIN = platform::RegisteredMessageNumber(registered::UM_GARMIN_STRING);
inline constexpr std::uint32_t UM_REPLAY = platform::RegisteredMessageNumber(registered::UM_REPLAY_STRING);
inline constexpr std::uint32_t UM_PROGRESS_BAR = platform::RegisteredMessageNumber(registered::UM_PROGRESS_BAR_STRING);
inline constexpr std::uint32_t UM_END_THREAD = platform::RegisteredMessageNumber(registered::UM_END_THREAD_STRING);
inline constexpr std::uint32_t UM_WRECK_THREAD = platform::RegisteredMessageNumber(registered::UM_WRECK_THREAD_STRING);
inline constexpr std::uint32_t UM_TIDAL_STREAM_UPDATE = platform::RegisteredMessageNumber(registered::UM_TIDAL_STREAM_UPDATE_STRING);
inline constexpr std::uint32_t UWM_ACTIVE_WPT_UPDATE = platform::RegisteredMessageNumber(registered::UWM_ACTIVE_WPT_UPDATE_STRING);
inline constexpr std::uint32_t UM_SOCKET_ACCEPT = platform::RegisteredMessageNumber(registered::UM_SOCKET_ACCEPT_STRING);
inline constexpr std::uint32_t UM_SOCKET_CONNECT = platform::RegisteredMessageNumber(registered::UM_SOCKET_CONNECT_STRING);
inline constexpr std::uint32_t UM_SOCKET_DISCONNECT = platform::RegisteredMessageNumber(registered::UM_SOCKET_DISCONNECT_STRING);
inline constexpr std::uint32_t UM_SOCKET_ERROR = platform::RegisteredMessageNumber(registered::UM_SOCKET_ERROR_STRING);
inline constexpr std::uint32_t UM_SOCKET_SEND = platform::RegisteredMessageNumber(registered::UM_SOCKET_SEND_STRING);
inline constexpr std::uint32_t UM_AIS_TARGET_DATA = platform::RegisteredMessageNumber(registered::UM_AIS_TARGET_DATA_STRING);
inline constexpr std::uint32_t UM_CLEAR_AIS_DATA = platform::RegisteredMessageNumber(registered::UM_CLEAR_AIS_DATA_STRING);
inline constexpr std::uint32_t UM_CLEAR_ARPA_DATA = platform::RegisteredMessageNumber(registered::UM_CLEAR_ARPA_DATA_STRING);
inline constexpr std::uint32_t UM_SEND_MESSAGE = platform::RegisteredMessageNumber(registered::UM_SEND_MESSAGE_STRING);
inline constexpr std::uint32_t UM_AUTOPILOT_OUTPUT = platform::RegisteredMessageNumber(registered::UM_AUTOPILOT_OUTPUT_STRING);
inline constexpr std::uint32_t UM_SIMULATE_TIME = platform::RegisteredMessageNumber(registered::UM_SIMULATE_TIME_STRING);
inline constexpr std::uint32_t UM_UPDATE_ALPHA_PANE = platform::RegisteredMessageNumber(registered::UM_UPDATE_ALPHA_PANE_STRING);
inline constexpr std::uint32_t UWM_QUORL_IDENTIFY_WINDOW = platform::RegisteredMessageNumber(registered::UWM_QUORL_IDENTIFY_WINDOW_STRING);
inline constexpr std::uint32_t UWM_REALISE_PALETTE = platform::RegisteredMessageNumber(registered::UWM_REALISE_PALETTE_STRING);
inline constexpr std::uint32_t UM_CONTROLS_UPDATE = platform::RegisteredMessageNumber(registered::UM_CONTROLS_UPDATE_STRING);
inline constexpr std::uint32_t UM_PAINT_WINDOW = platform::RegisteredMessageNumber(registered::UM_PAINT_WINDOW_STRING);
inline constexpr std::uint32_t UM_CLICKED = platform::RegisteredMessageNumber(registered::UM_CLICKED_STRING);
inline constexpr std::uint32_t UM_BUTTON_DOWN = platform::RegisteredMessageNumber(registered::UM_BUTTON_DOWN_STRING);
inline constexpr std::uint32_t UM_LIST_VALIDATE = platform::RegisteredMessageNumber(registered::UM_LIST_VALIDATE_STRING);
inline constexpr std::uint32_t UM_LIST_START_EDIT = platform::RegisteredMessageNumber(registered::UM_LIST_START_EDIT_STRING);
inline constexpr std::uint32_t UM_LIST_SET_ITEMS = platform::RegisteredMessageNumber(registered::UM_LIST_SET_ITEMS_STRING);
inline constexpr std::uint32_t UM_LIST_IMAGE_LIST = platform::RegisteredMessageNumber(registered::UM_LIST_IMAGE_LIST_STRING);
inline constexpr std::uint32_t UM_LIST_BUTTON_PRESS = platform::RegisteredMessageNumber(registered::UM_LIST_BUTTON_PRESS_STRING);
inline constexpr std::uint32_t UM_EDITBOX_FOCUS_DATA = platform::RegisteredMessageNumber(registered::UM_EDITBOX_FOCUS_DATA_STRING);
inline constexpr std::uint32_t UM_EDITBOX_KILL_FOCUS_DATA = platform::RegisteredMessageNumber(registered::UM_EDITBOX_KILL_FOCUS_DATA_STRING);
inline constexpr std::uint32_t UM_EDIT_UPDATE = platform::RegisteredMessageNumber(registered::UM_EDIT_UPDATE_STRING);
inline constexpr std::uint32_t UM_EDIT_ANGLE = platform::RegisteredMessageNumber(registered::UM_EDIT_ANGLE_STRING);
inline constexpr std::uint32_t UM_EDIT_CLOCK = platform::RegisteredMessageNumber(registered::UM_EDIT_CLOCK_STRING);
inline constexpr std::uint32_t UM_SET_FOCUS = platform::RegisteredMessageNumber(registered::UM_SET_FOCUS_STRING);
inline constexpr std::uint32_t UM_KILL_FOCUS = platform::RegisteredMessageNumber(registered::UM_KILL_FOCUS_STRING);
inline constexpr std::uint32_t UM_SLIDER_UPDATE = platform::RegisteredMessageNumber(registered::UM_SLIDER_UPDATE_STRING);
inline constexpr std::uint32_t UWM_PORT_ZADOV_DATA_EDIT_RBUTTON_DOWN = platform::RegisteredMessageNumber(registered::UWM_PORT_ZADOV_DATA_EDIT_RBUTTON_DOWN_STRING);
inline constexpr std::uint32_t UM_REFRESHT_CHART = platform::RegisteredMessageNumber(registered::UM_REFRESHT_CHART_STRING);
inline constexpr std::uint32_t UM_CHART_NOTE = platform::RegisteredMessageNumber(registered::UM_CHART_NOTE_STRING);
