# The level menu's rules, without widgets; included from the top-level list.
target_sources(kotowaza_rules PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/level_menu_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_order.cpp
)
