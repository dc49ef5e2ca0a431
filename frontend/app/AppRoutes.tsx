import { lazy, Suspense } from "react";
import { Navigate, Route, Routes, useLocation } from "react-router-dom";
// Imported before the connect page so the showcase's styles keep their place before the page's own.
import { Showcase } from "./showcase/Showcase";
import { ConnectPage } from "../core/connect/ConnectPage";
import { Frame } from "./Frame";
import { Skeleton } from "../core/ui";
import { useActiveConnection } from "./use-active-connection";

// The public board is the one page a stranger opens: its own chunk, loaded only on that path.
const StatusBoardPage = lazy(() => import("./pages/StatusPage"));

function StatusSkeleton() {
  return (
    <Skeleton label="正在加载看板" className="sk-page">
      <div className="sk-block" style={{ height: 48 }} />
      <div className="sk-block" style={{ height: 320 }} />
    </Skeleton>
  );
}

/** The public board takes its token from the address fragment and is rebuilt when it changes. */
function StatusRoute() {
  const { hash } = useLocation();
  const token = hash.replace(/^#/, "");
  return (
    <Suspense fallback={<StatusSkeleton />}>
      <StatusBoardPage key={token} token={token} />
    </Suspense>
  );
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
