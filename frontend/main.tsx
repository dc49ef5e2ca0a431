import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./core/bridge/client-bridge";
import { Placeholder } from "./core/placeholder";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Placeholder />
  </StrictMode>,
);
