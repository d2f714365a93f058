# The demo's teacher key: a random token in キー/keypass.txt (item 5 of its 共通データ.txt) and
# its hash in the data root, made once per build by the teachers' own tool.
set(demo_key_hash ${KOTOWAZA_DEMO_DIR}/データ/keyhash.txt)
add_custom_command(OUTPUT ${demo_key_hash}
    COMMAND kotowaza-data key new ${KOTOWAZA_DEMO_DIR}/データ --to ${KOTOWAZA_DEMO_DIR}/キー
    DEPENDS ${KOTOWAZA_DEMO_DIR}/.installed kotowaza-data
    COMMENT "Making the demo installation's teacher key")
add_custom_target(demo_key ALL DEPENDS ${demo_key_hash})
add_dependencies(demo_key demo_installation)
