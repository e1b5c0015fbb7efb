# The layers of src/, lowest first, and the folders each holds. A file
# includes only headers of its own layer and of the layers below it; the
# build makes one library per layer (CMakeLists.txt) and the layer_includes
# test checks every include (cmake/check_layers.cmake). docs/ARCHITECTURE.md
# explains the order.
set(TRELL_LAYERS core statements ide app)
set(TRELL_LAYER_FOLDERS_core core)
set(TRELL_LAYER_FOLDERS_statements statements compile assembler board)
set(TRELL_LAYER_FOLDERS_ide ide tools)
set(TRELL_LAYER_FOLDERS_app app)

# The app's Qt start-up; everything else of src/app is engine.
set(TRELL_APP_GUI_SOURCES src/app/main.cpp)

# Includes allowed to point upward, each as "file|included header"; none is.
set(TRELL_UPWARD_INCLUDES)
