# Our proverb set, scrambled into the program folder as the companion of "ことわざ２.csv".
set(proverbs ${CMAKE_CURRENT_SOURCE_DIR}/proverbs.csv)
set(question_file ${KOTOWAZA_DEMO_DIR}/kotowaza/ことわざ２vv.ccc)
add_custom_command(OUTPUT ${question_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KOTOWAZA_DEMO_DIR}/kotowaza
    COMMAND kotowaza-data questions encode ${proverbs} ${question_file}
    DEPENDS ${proverbs} kotowaza-data
    COMMENT "Scrambling the demo proverb set into the question file")
add_custom_target(demo_questions ALL DEPENDS ${question_file})
