// The unit tests of the sandbox host get this text in place of the built runtime: the host only
// writes the text into each frame's document, and building the runtime would take seconds of
// every test run. The built runtime itself runs in the sandbox browser test and the bench.
export default "/* widget runtime */";
