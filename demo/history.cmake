# A few weeks of attempts by the demo roster, generated after the installation is in place.
# Every run replaces the results file, so a rebuilt installation never keeps old attempts.
set(demo_history ${KOTOWAZA_DEMO_DIR}/データ/kotowaza/成績累積データ.dat)
add_custom_command(OUTPUT ${demo_history}
    COMMAND kotowaza-demo-history ${KOTOWAZA_DEMO_DIR}
    DEPENDS ${KOTOWAZA_DEMO_DIR}/.installed kotowaza-demo-history
    COMMENT "Generating the demo installation's results history")
add_custom_target(demo_history ALL DEPENDS ${demo_history})
add_dependencies(demo_history demo_installation)
