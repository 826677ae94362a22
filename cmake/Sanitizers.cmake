option(KESTRELMED_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# On everything this project compiles, generated code included: a finding there is still a
# fault in how we use it. Qt itself is not instrumented.
if(KESTRELMED_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
