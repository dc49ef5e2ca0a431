import { Navigate, Route, Routes, useLocation } from "react-router-dom";
// Imported before the connect page so the showcase's styles keep their place before the page's own.
import { Showcase } from "./showcase/Showcase";
import { ConnectPage } from "../core/connect/ConnectPage";
import { Frame } from "./Frame";
import { StatusBoardPage } from "./pages/pending-pages";
import { useActiveConnection } from "./use-active-connection";

/** The public board takes its token from the address fragment and is rebuilt when it changes. */
function StatusRoute() {
  const { hash } = useLocation();
  const token = hash.replace(/^#/, "");
  return <StatusBoardPage key={token} token={token} />;
}

export function AppRoutes() {
  // Subscribing to the location re-renders the root on every navigation, so the active connection
  // is read afresh each time (a Back to a frame whose server was removed meanwhile must not show it).
  useLocation();
  const connection = useActiveConnection();
  return (
    <Routes>
      <Route path="/status" element={<StatusRoute />} />
      <Route path="/connect" element={<ConnectPage showcase={<Showcase />} />} />
      <Route path="*" element={connection ? <Frame key={connection.id} connection={connection} /> : <Navigate to="/connect" replace />} />
    </Routes>
  );
}
