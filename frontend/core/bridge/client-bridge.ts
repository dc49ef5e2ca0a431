// The page side of the host bridge.
