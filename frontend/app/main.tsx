import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../core/theme/fonts.css";
import "../core/theme/palette.css";
import { startClientBridge } from "../core/bridge/client-bridge";
import { Root } from "./Root";

// The bridge marks the client and restores its zoom and theme before anything is drawn.
startClientBridge();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Root />
  </StrictMode>,
);
